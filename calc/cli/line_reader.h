// Reads the lines of --batch input from a file descriptor through a fixed
// buffer, decoding UTF-8 to UTF-16 as the bytes arrive, so that a line is
// held once, as the UTF-16 the calculation reads (about twice its size in
// bytes for ASCII, less for Chinese), and memory depends on the longest
// line only, never on the number of lines. Fields are counted to the end
// of the line but only the first kStoredFields are kept: a line of a
// hundred million tabs costs no memory. A final line without a line feed
// is still a line; nothing is stripped (a "\r" before the "\n" stays).
// A non-blocking descriptor is waited on with poll(2). A line grows only
// as far as the memory the process may really use (MemoryBudget: a
// cgroup limit, MemAvailable), not until the OOM killer ends the run.
//
// A line of ASCII without a backslash that lies whole in the read buffer,
// as nearly every line does, is handed over as its bytes, not decoded.
//
//   "1000\t10\t0.5\n"    -> plain, ascii "1000\t10\t0.5", fields 3
//   "1\t2\t3\t4\t5\n"    -> plain, ascii "1\t2\t3\t4\t5", fields 5
//   "1\\t2\t3\t4\t5\n"   -> text u"1\\t2\t3\t4", fields 5 (escapes decoded later)
//   "1\t\xFF\t3\n"       -> text, fields 3, bad_utf8_field 1
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "memory_budget.h"

namespace voltessa::cli {

struct BatchLine {
  // A plain line: all of it, every field, straight from the read buffer
  // (valid until the next call of Next). Any other line comes as `text`.
  bool plain = false;
  std::string_view ascii;
  // The first three fields, tabs between them, escapes not yet decoded;
  // writable so that the escapes can be decoded in place.
  std::span<char16_t> text;
  std::size_t fields = 1;   // tabs + 1, over the whole line
  int bad_utf8_field = -1;  // the first stored field with bytes that are not UTF-8
  bool too_long = false;    // beyond the memory available: nothing is stored
  std::size_t bytes = 0;    // the line's length in bytes, without the "\n"
};

class LineReader {
 public:
  static constexpr std::size_t kStoredFields = 3;
  static constexpr std::size_t kReadSize = 64 * 1024;
  // Storage kept for the next line; a longer line's is given back.
  static constexpr std::size_t kKeptUnits = 1 << 20;
  // Kept free beside a line: for the rest of the process, and for
  // realloc, which below glibc's largest mmap threshold (32 MiB) copies,
  // the old and the new block held at once.
  static constexpr std::size_t kSpareBytes = std::size_t{32} << 20;

  // `before_wait` runs each time the reader is about to read(2); the batch
  // uses it to flush its output, so that a program talking to
  // voltessa-calc over pipes gets each answer before it sends more.
  LineReader(int fd, std::function<void()> before_wait, MemoryBudget budget = MemoryBudget());
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Whether a line may grow by `units` when `available` bytes are left
  // (nullopt: nothing tells): the growth as UTF-16, and kSpareBytes
  // beside it.
  static bool Fits(std::size_t units, std::optional<std::uint64_t> available);

  // The next line; false at the end of input or on a read error (see Failed).
  bool Next(BatchLine& line);
  // Every line decoded from here on, none plain: for tests that compare
  // the two forms of the same lines.
  void DecodeEveryLine() { plain_lines_ = false; }
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }  // the errno of the failed read

 private:
  bool Refill();
  void FindNewline();
  bool NextPlain(BatchLine& line);
  void Store(std::size_t size, bool complete, BatchLine& line);
  void StopStoring(BatchLine& line);
  bool Reserve(std::size_t units);
  bool Affordable(std::size_t units);
  void Release();

  int fd_;
  std::function<void()> before_wait_;
  MemoryBudget budget_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t newline_ = 0;  // the first "\n" at or after begin_, or end_
  bool searched_ = false;    // newline_ belongs to the bytes now in buffer_
  bool at_end_ = false;
  bool plain_lines_ = true;
  int error_ = 0;

  // The stored UTF-16 text: malloc'd so that growing it is realloc, which
  // moves large blocks without copying them (no second copy at the peak).
  char16_t* text_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool storing_ = true;
  std::size_t tabs_ = 0;
};

}  // namespace voltessa::cli
