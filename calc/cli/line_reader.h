// Reads a file descriptor line by line through a fixed buffer, so that
// memory depends on the longest line only, never on the number of lines.
// A final line without a line feed is still a line; nothing is stripped
// (a "\r" before the "\n" stays in the line).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace voltessa::cli {

class LineReader {
 public:
  // `before_wait` runs each time the reader is about to block on read(2);
  // the batch uses it to flush its output, so that a program talking to
  // voltessa-calc over pipes gets each answer before it sends more.
  LineReader(int fd, std::function<void()> before_wait);

  // The next line without its "\n"; false at the end of input or on a
  // read error (see Failed).
  bool Next(std::string& line);
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }  // the errno of the failed read

 private:
  bool Refill();

  int fd_;
  std::function<void()> before_wait_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace voltessa::cli
