// What voltessa-calc prints for --help, --version and a wrong command line.
#pragma once

#include <cstdio>
#include <string_view>

namespace voltessa::cli {

void PrintHelp(std::FILE* out);
void PrintVersion(std::FILE* out);
// "voltessa-calc: MESSAGE", the usage lines and a pointer to --help.
void PrintUsageError(std::FILE* err, std::string_view message);

}  // namespace voltessa::cli
