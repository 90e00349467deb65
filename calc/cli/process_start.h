// What the process needs before voltessa-calc reads its arguments and
// streams. On Windows: the arguments as UTF-8, from the wide command line
// (the C runtime's argv is in the ANSI code page, which turns "１０００"
// into "1000" and other characters into "?"), and the standard streams in
// binary mode (no CR added before LF, no Ctrl-Z taken for the end). On
// POSIX systems nothing: the bytes of argv and of the streams are already
// what the program reads and writes.
//
// OpenForReading(path) opens the file a UTF-8 `path` names, for reading
// its bytes as they are, not inherited by child processes: a descriptor,
// or -1 with errno set, the POSIX one on Windows too: there the C
// runtime's open takes an ANSI name, refuses a directory as EACCES (made
// EISDIR) and a name with a control character as EINVAL (made ENOENT).
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#endif

#include <string>

namespace voltessa::cli {

#ifdef _WIN32
void StartProcess(int& argc, char**& argv);  // windows/process_start.cpp
int OpenForReading(const std::string& path);
#else
inline void StartProcess(int&, char**&) {}
inline int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
#endif

}  // namespace voltessa::cli
