// What voltessa-calc prints for --help, --version and a wrong command line.
#pragma once

#include <cstdio>
#include <string_view>

namespace voltessa::cli {

// Each returns false when the text could not be written (a full disk,
// a closed pipe): the caller exits with 74 then.
bool PrintHelp(std::FILE* out);
bool PrintVersion(std::FILE* out);
// "voltessa-calc: MESSAGE", the usage lines and a pointer to --help.
void PrintUsageError(std::FILE* err, std::string_view message);

}  // namespace voltessa::cli
