#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "voltessa/utf.h"

namespace voltessa::cli {

LineReader::LineReader(int fd, std::function<void()> before_wait, MemoryBudget budget)
    : fd_(fd),
      before_wait_(std::move(before_wait)),
      budget_(std::move(budget)),
      buffer_(kReadSize) {}

LineReader::~LineReader() { Release(); }

void LineReader::Release() {
  std::free(text_);
  text_ = nullptr;
  size_ = capacity_ = 0;
}

// Whether growing the text to `units` leaves the spare memory free. The
// text held so far is already counted as used, so only the growth is
// asked for. A line no longer than the read buffer asks nothing: it costs
// what the buffer already does.
bool LineReader::Affordable(std::size_t units) {
#ifdef __EMSCRIPTEN__
  // A WebAssembly heap never gives memory back and its realloc copies:
  // the new block comes on top of the old, which stays counted as used.
  const std::size_t growth = units;
#else
  const std::size_t growth = units - capacity_;
#endif
  return units <= kReadSize || Fits(growth, budget_.Available());
}

bool LineReader::Fits(std::size_t units, std::optional<std::uint64_t> available) {
  // In 64 bits: a 32-bit size_t would wrap for a line of 2 GiB.
  return !available || std::uint64_t{units} * sizeof(char16_t) + kSpareBytes <= *available;
}

bool LineReader::Reserve(std::size_t units) {
  if (units <= capacity_) return true;
  // Half as much again, or, close to the limit, just what is needed.
  const std::size_t roomy = std::max(units, capacity_ + capacity_ / 2 + 64);
  const std::size_t size = Affordable(roomy)                     ? roomy
                           : roomy != units && Affordable(units) ? units
                                                                 : 0;
  if (size == 0) return false;
  void* bigger = std::realloc(text_, size * sizeof(char16_t));
  if (!bigger) return false;
  text_ = static_cast<char16_t*>(bigger);
  capacity_ = size;
  return true;
}

void LineReader::StopStoring(BatchLine& line) {
  // Not enough memory for this line: it is answered without its text,
  // and the rest of it is only counted.
  Release();
  storing_ = false;
  line.too_long = true;
}

// Decodes one piece of a field (never a tab or a line feed) into the text.
void LineReader::Store(std::size_t size, bool complete, BatchLine& line) {
  const std::size_t before = begin_;
  if (storing_ && !Reserve(size_ + size)) StopStoring(line);
  if (storing_) {
    const Utf8Step step = DecodeUtf8({buffer_.data() + begin_, size}, text_ + size_, complete);
    size_ += step.written;
    begin_ += step.used;
    if (!step.valid && line.bad_utf8_field < 0) line.bad_utf8_field = static_cast<int>(tabs_);
  } else {
    begin_ += size;
  }
  line.bytes += begin_ - before;
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;

// 0x80 in exactly the bytes of x that are zero: adding 0x7F to a byte's
// low seven bits sets its top bit unless they are all zero, and never
// carries into the next byte.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }

// Eight bytes, the first in the lowest bits on every host.
std::uint64_t LoadLittle(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// What one pass over the bytes up to the first line feed finds: where it
// is, the tabs before it, and whether they are all ASCII without a
// backslash (which would start an escape). It stops at the first byte
// that is not.
struct LineScan {
  std::size_t length = 0;  // of the line, without its line feed
  std::size_t tabs = 0;
  bool plain = true;
  bool complete = false;  // a line feed was found
};

LineScan ScanLine(const char* p, std::size_t n) {
  LineScan scan;
  std::size_t at = 0;
  for (; at + 8 <= n; at += 8) {
    const std::uint64_t x = LoadLittle(p + at);
    const std::uint64_t newline = ZeroBytes(x ^ ('\n' * kOnes));
    // The top bits of the bytes before the first line feed.
    const std::uint64_t before = newline ? (newline & (0 - newline)) - 1 : ~std::uint64_t{0};
    if ((x | ZeroBytes(x ^ ('\\' * kOnes))) & kHigh & before) {
      scan.plain = false;
      return scan;
    }
    // One in the low bit of each tab's byte; the multiplication adds the
    // bytes up into the top one (a popcount instruction is not on every CPU).
    const std::uint64_t tabs = (ZeroBytes(x ^ ('\t' * kOnes)) & before) >> 7;
    scan.tabs += static_cast<std::size_t>((tabs * kOnes) >> 56);
    if (newline) {
      scan.length = at + static_cast<std::size_t>(std::countr_zero(newline)) / 8;
      scan.complete = true;
      return scan;
    }
  }
  for (; at < n && p[at] != '\n'; ++at) {
    if (static_cast<unsigned char>(p[at]) >= 0x80 || p[at] == '\\') {
      scan.plain = false;
      return scan;
    }
    scan.tabs += p[at] == '\t';
  }
  scan.length = at;
  scan.complete = at < n;
  return scan;
}

}  // namespace

void LineReader::FindNewline() {
  if (searched_ && newline_ >= begin_) return;
  const void* nl = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
  newline_ = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - buffer_.data()) : end_;
  searched_ = true;
}

// A line whole in the buffer that needs no decoding is handed over as it is.
bool LineReader::NextPlain(BatchLine& line) {
  if (!plain_lines_ || (begin_ == end_ && !Refill())) return false;
  const char* start = buffer_.data() + begin_;
  const LineScan scan = ScanLine(start, end_ - begin_);
  if (!scan.plain || !scan.complete) return false;
  line.plain = true;
  line.ascii = {start, scan.length};
  line.bytes = scan.length;
  line.fields = scan.tabs + 1;
  begin_ += scan.length + 1;
  return true;
}

bool LineReader::Next(BatchLine& line) {
  line = BatchLine{};
  if (capacity_ > kKeptUnits) Release();
  if (NextPlain(line)) return true;
  size_ = 0;
  tabs_ = 0;
  storing_ = true;
  bool any = false;
  bool need_more = false;  // an unfinished character waits at the end
  for (;;) {
    if (begin_ == end_ || need_more) {
      need_more = false;
      if (!Refill()) {
        if (Failed()) return false;
        // At the end of input an unfinished character is not UTF-8.
        if (begin_ != end_) Store(end_ - begin_, true, line);
        if (!any) return false;
        break;
      }
    }
    any = true;
    FindNewline();
    const char* start = buffer_.data() + begin_;
    const std::size_t limit = newline_ - begin_;
    if (!storing_) {
      tabs_ += static_cast<std::size_t>(std::count(start, start + limit, '\t'));
      line.bytes += limit;
      begin_ = newline_;
    } else {
      const void* tab = std::memchr(start, '\t', limit);
      const std::size_t piece =
          tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - start) : limit;
      const bool ends_field = tab || newline_ != end_;
      Store(piece, ends_field, line);
      need_more = !ends_field && begin_ != end_;
      if (tab) {
        ++begin_;
        ++line.bytes;
        if (++tabs_ == kStoredFields) {
          storing_ = false;  // the fourth field: only counted from here
        } else if (storing_ && !Reserve(size_ + 1)) {
          StopStoring(line);
        } else if (storing_) {
          text_[size_++] = u'\t';
        }
      }
    }
    if (newline_ != end_ && begin_ == newline_) {
      ++begin_;  // the line feed
      break;
    }
  }
  line.fields = tabs_ + 1;
  if (!line.too_long) line.text = {text_, size_};
  return true;
}

bool LineReader::Refill() {
  if (at_end_) return false;
  // Keep the bytes of an unfinished character in front of the new ones.
  const std::size_t left = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, left);
  begin_ = 0;
  end_ = left;
  searched_ = false;
  if (before_wait_) before_wait_();
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data() + left, buffer_.size() - left);
    if (got > 0) {
      end_ = left + static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor with nothing to read yet: wait for it.
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    at_end_ = true;
    if (got < 0) error_ = errno;
    return false;
  }
}

}  // namespace voltessa::cli
