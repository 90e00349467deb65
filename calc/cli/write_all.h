// Writing standard output the way --batch reads standard input: a
// descriptor left non-blocking by the parent (a pipe shared with a
// Node-based tool, say) is waited on with poll(2) while it is full,
// instead of giving up at the first EAGAIN, and a signal that interrupts
// a write does not lose it.
//
//   WriteAll(fd, "ok\n")            -> 0 once all three bytes are written
//   WriteAll(open("/dev/full"), …)  -> ENOSPC
#pragma once

#include <cstdio>
#include <string_view>

namespace voltessa::cli {

// Writes every byte of `bytes` to `fd`; 0 on success, otherwise the errno
// of the write (or poll) that failed.
int WriteAll(int fd, std::string_view bytes) noexcept;

// The text of errno `error` as the GNU C library words it, on every
// build: the web build's C library has its own words for some
// ("I/O error" for "Input/output error").
const char* ErrorText(int error) noexcept;

// "voltessa-calc: cannot write WHAT: REASON" on `err`, REASON being
// ErrorText(error), as the read failures of --batch are reported.
void PrintWriteFailure(std::FILE* err, const char* what, int error);

}  // namespace voltessa::cli
