// voltessa-calc under node: the process as the native tool would find it.
// Node hands a program its arguments decoded from UTF-8 (each byte that is
// not UTF-8 already U+FFFD), and opens /dev/null on a standard descriptor
// that was closed. The native tool sees the bytes and the closed
// descriptor; so does this build, from /proc/self. (The environment is
// decoded too, but only the locale's name is read from it, and a name
// that is not UTF-8 gives the same separator either way.)
//
//   voltessa-calc.js $'\xff' 1 1       -> "POWER is not valid UTF-8", exit 64
//   voltessa-calc.js 1000 10 0.5 >&-   -> "cannot write the results: Bad file
//                                         descriptor", exit 74
#pragma once

namespace voltessa::node {

// Replaces `argv` (argc entries) by the program's arguments as the kernel
// holds them, and closes each of 0, 1 and 2 that node opened on /dev/null
// in place of a closed one. Where /proc is not there to tell, everything
// stays as node gave it.
void UseProcessBytes(int argc, char**& argv);

}  // namespace voltessa::node
