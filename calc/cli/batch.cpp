// The --batch loop. Built for a million lines: the fixed texts are turned
// into UTF-8 once, the numbers are written into reused buffers, and a
// field is quoted in a message straight from the line it was read into,
// so that a line costs no allocation and a long one no second copy.
#include <cstring>
#include <new>
#include <string>

#include "batch_escape.h"
#include "exit_codes.h"
#include "line_reader.h"
#include "outcome.h"
#include "run.h"
#include "voltessa/cost.h"
#include "voltessa/errors.h"
#include "voltessa/utf.h"
#include "write_all.h"

namespace voltessa::cli {
namespace {

// Output through one reused buffer, written out in large pieces.
class Writer {
 public:
  static constexpr std::size_t kFlushAt = 64 * 1024;
  static constexpr std::size_t kSlice = 8 * 1024;  // UTF-16 units shown at a time

  // Straight to the descriptor of `out`, past its stdio buffer (empty: the
  // batch writes nothing else there).
  explicit Writer(std::FILE* out) : fd_(fileno(out)) { buffer_.reserve(2 * kFlushAt); }

  void Put(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) Flush();
  }
  void Put(char c) { buffer_ += c; }
  // A text with the batch escapes, in slices, so that a field of any
  // length passes through the same small buffer.
  void PutShown(std::u16string_view text) {
    while (!text.empty()) {
      std::size_t n = std::min(text.size(), kSlice);
      if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) ++n;  // keep a pair
      AppendShown(buffer_, text.substr(0, n), Shown::kBatch);
      text.remove_prefix(n);
      if (buffer_.size() >= kFlushAt) Flush();
    }
  }
  // An amount, written straight in UTF-8: ASCII but for the separator,
  // which a separator may not be a control character.
  void PutNumber(Extended number, char16_t decimal_separator) {
    AppendGeneralTextUtf8(buffer_, number, kCostPrecision, kCostExponentDigits,
                          decimal_separator);
  }
  std::size_t Size() const { return buffer_.size(); }
  std::size_t Flushes() const { return flushes_; }
  void TruncateTo(std::size_t size) { buffer_.resize(size); }

  // False once any write has failed; after that nothing more is written.
  bool Flush() {
    if (!buffer_.empty() && !error_) {
      error_ = WriteAll(fd_, buffer_);
      ++flushes_;
    }
    buffer_.clear();
    return !error_;
  }
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }  // the errno of the failed write

 private:
  int fd_;
  std::string buffer_;
  std::size_t flushes_ = 0;
  int error_ = 0;
};

// The result texts, in UTF-8, made once per run.
struct Texts {
  Texts()
      : not_integer(ToUtf8(MessageWithFullStop(kNotValidInteger))),
        not_float(ToUtf8(MessageWithFullStop(kNotValidFloat))),
        overflow(ToUtf8(MessageWithFullStop(kFloatingPointOverflow))),
        empty("empty\t" + ToUtf8(kEmptyFieldNotice) + "\n") {
    for (int line = 0; line < 3; ++line) {
      for (int piece = 0; piece < 3; ++piece) {
        std::string& text = lines[line][piece];
        AppendShown(text, kCostLineTexts[line][piece], Shown::kBatch);
      }
    }
  }
  std::string lines[3][3];
  std::string not_integer, not_float, overflow, empty;
};

class Batch {
 public:
  Batch(std::FILE* out, char16_t separator) : writer_(out), settings_{separator} {}
  Writer& Output() { return writer_; }

  void Answer(BatchLine& line) {
    if (line.fields != LineReader::kStoredFields) {
      Invalid("expected 3 tab-separated fields, found " + std::to_string(line.fields));
      return;
    }
    if (line.too_long) {
      Invalid("a line of " + std::to_string(line.bytes) +
              " bytes is too long to hold in memory");
      return;
    }
    std::u16string_view fields[3];
    std::span<char16_t> rest = line.text;
    for (int i = 0; i < 3; ++i) {
      const std::size_t tab = i < 2 ? std::u16string_view(rest.data(), rest.size()).find(u'\t')
                                    : rest.size();
      const auto length = UnescapeInPlace(rest.first(tab));
      if (!length) return Invalid("field " + std::to_string(i + 1) + ": bad escape");
      if (line.bad_utf8_field == i) {
        return Invalid("field " + std::to_string(i + 1) + ": not valid UTF-8");
      }
      fields[i] = {rest.data(), *length};
      if (i < 2) rest = rest.subspan(tab + 1);
    }
    Evaluate(fields);
  }

  void Invalid(const std::string& reason) {
    writer_.Put("invalid\t");
    writer_.Put(reason);
    writer_.Put('\n');
  }

 private:
  void Evaluate(const std::u16string_view (&f)[3]) {
    const CostFigures figures = CalculateCostFigures(f[0], f[1], f[2], settings_);
    switch (figures.Status) {
      case CostStatus::Numbers: return Lines(figures);
      case CostStatus::EmptyInput: return writer_.Put(texts_.empty);
      case CostStatus::InvalidPower: return Quote(f[0], texts_.not_integer);
      case CostStatus::InvalidHours: return Quote(f[1], texts_.not_integer);
      case CostStatus::InvalidPrice: return Quote(f[2], texts_.not_float);
      case CostStatus::Overflow:
        writer_.Put("error\t");
        writer_.Put(texts_.overflow);
        writer_.Put('\n');
        return;
    }
  }

  void Quote(std::u16string_view field, const std::string& rest) {
    writer_.Put("error\t'");
    writer_.PutShown(field);
    writer_.Put(rest);
    writer_.Put('\n');
  }

  // "ok", then each line after a tab.
  void Lines(const CostFigures& figures) {
    writer_.Put("ok");
    ForEachCostLinePiece(
        [&](int line, int piece) {
          if (piece == 0) writer_.Put('\t');
          writer_.Put(texts_.lines[line][piece]);
        },
        [&](int, int index) {
          writer_.PutNumber(figures.Numbers[index], settings_.DecimalSeparator);
        });
    writer_.Put('\n');
  }

  Writer writer_;
  TFormatSettings settings_;
  Texts texts_;
};

}  // namespace

int RunBatch(int in_fd, std::FILE* out, std::FILE* err, char16_t decimal_separator) {
  Batch batch(out, decimal_separator);
  Writer& writer = batch.Output();
  LineReader reader(in_fd, [&writer] { writer.Flush(); });
  BatchLine line;
  while (!writer.Failed() && reader.Next(line)) {
    const std::size_t mark = writer.Size(), flushes = writer.Flushes();
    try {
      batch.Answer(line);
    } catch (const std::bad_alloc&) {
      // Whatever part of the answer is still in the buffer gives way to
      // the reason; the run goes on with the next line.
      if (writer.Flushes() == flushes) writer.TruncateTo(mark);
      batch.Invalid("out of memory");
    }
  }
  const bool written = writer.Flush();
  if (reader.Failed()) {
    std::fprintf(err, "voltessa-calc: cannot read standard input: %s\n",
                 std::strerror(reader.Error()));
    return kExitIoError;
  }
  if (!written) {
    PrintWriteFailure(err, "the results", writer.Error());
    return kExitIoError;
  }
  return kExitOk;
}

}  // namespace voltessa::cli
