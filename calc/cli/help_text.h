// What voltessa-calc prints for --help, --version and a wrong command line.
#pragma once

#include <cstdio>
#include <string_view>

namespace voltessa::cli {

// Each returns 0, or the errno of the write that failed (a full disk, a
// closed pipe): the caller exits with 74 then. A non-blocking `out` is
// waited on, as in --batch.
int PrintHelp(std::FILE* out);
int PrintVersion(std::FILE* out);
// "voltessa-calc: MESSAGE", the usage lines and a pointer to --help.
void PrintUsageError(std::FILE* err, std::string_view message);

}  // namespace voltessa::cli
