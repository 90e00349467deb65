#include "line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace voltessa::cli {

LineReader::LineReader(int fd, std::function<void()> before_wait)
    : fd_(fd), before_wait_(std::move(before_wait)), buffer_(64 * 1024) {}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool have_bytes = false;
  for (;;) {
    if (begin_ == end_ && !Refill()) return have_bytes && !Failed();
    const char* start = buffer_.data() + begin_;
    const auto* newline =
        static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (newline) {
      line.append(start, newline);
      begin_ += static_cast<std::size_t>(newline - start) + 1;
      return true;
    }
    line.append(start, end_ - begin_);
    begin_ = end_;
    have_bytes = true;
  }
}

bool LineReader::Refill() {
  if (at_end_) return false;
  if (before_wait_) before_wait_();
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    at_end_ = true;
    if (got < 0) error_ = errno;
    return false;
  }
}

}  // namespace voltessa::cli
