// What the process needs before voltessa-calc reads its arguments and
// streams. On Windows: the arguments as UTF-8, from the wide command line
// (the C runtime's argv is in the ANSI code page, which turns "１０００"
// into "1000" and other characters into "?"), and the standard streams in
// binary mode (no CR added before LF, no Ctrl-Z taken for the end). On
// POSIX systems nothing: the bytes of argv and of the streams are already
// what the program reads and writes.
#pragma once

namespace voltessa::cli {

#ifdef _WIN32
void StartProcess(int& argc, char**& argv);  // windows/process_start.cpp
#else
inline void StartProcess(int&, char**&) {}
#endif

}  // namespace voltessa::cli
