// The --batch loop. Built for a million lines: the fixed texts are turned
// into UTF-8 once, the numbers are written into reused buffers, and a
// field is quoted in a message straight from the line it was read into,
// so that a line costs no allocation and a long one no second copy.
#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <utility>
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
  // Room for `size` bytes at the end, to be written through the pointer
  // and then given back, all but the used part, with Used.
  char* Room(std::size_t size) {
    const std::size_t at = buffer_.size();
    buffer_.resize(at + size);
    return buffer_.data() + at;
  }
  void Used(const char* end) {
    buffer_.resize(static_cast<std::size_t>(end - buffer_.data()));
    if (buffer_.size() >= kFlushAt) Flush();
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
    // "ok", each line after a tab, "\n": the fixed texts between two
    // numbers joined into one.
    std::string text = "ok";
    int at = 0;
    ForEachCostLinePiece(
        [&](int line, int piece) {
          if (piece == 0) text += '\t';
          AppendShown(text, kCostLineTexts[line][piece], Shown::kBatch);
        },
        [&](int, int) { between[at++] = Piece(std::exchange(text, {})); });
    between[at] = Piece(text + '\n');
    for (const Piece& piece : between) longest_answer += std::max(piece.text.size(), Piece::kRoom);
    longest_answer += kCostNumbers * kMaxGeneralText;
  }

  // A fixed text, also in a block of constant size when it fits one, so
  // that copying it is a few moves, not a call: the whole block is
  // copied, and the writer goes on after the text.
  struct Piece {
    static constexpr std::size_t kRoom = 64;
    Piece() = default;
    explicit Piece(std::string bytes) : text(std::move(bytes)) {
      if (text.size() <= kRoom) std::copy(text.begin(), text.end(), block.begin());
    }
    char* CopyTo(char* at) const {
      if (text.size() > kRoom) return std::copy(text.begin(), text.end(), at);
      std::memcpy(at, block.data(), kRoom);
      return at + text.size();
    }
    std::string text;
    std::array<char, kRoom> block{};
  };

  static constexpr int kCostNumbers = std::tuple_size_v<decltype(CostFigures::Numbers)>;
  Piece between[kCostNumbers + 1];
  std::size_t longest_answer = 0;
  std::string not_integer, not_float, overflow, empty;
};

class Batch {
 public:
  Batch(std::FILE* out, char16_t separator)
      : writer_(out),
        settings_{separator},
        format_(kCostPrecision, kCostExponentDigits, separator) {}
  Writer& Output() { return writer_; }

  void Answer(BatchLine& line) {
    if (line.fields != LineReader::kStoredFields) {
      Invalid("expected 3 tab-separated fields, found " + std::to_string(line.fields));
      return;
    }
    if (line.plain) return AnswerPlain(line.ascii);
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

  // Three fields of ASCII without escapes, read as they are.
  void AnswerPlain(std::string_view rest) {
    std::string_view fields[3];
    for (int i = 0; i < 2; ++i) {
      const std::size_t tab = rest.find('\t');
      fields[i] = rest.substr(0, tab);
      rest.remove_prefix(tab + 1);
    }
    fields[2] = rest;
    Evaluate(fields);
  }

  void Invalid(const std::string& reason) {
    writer_.Put("invalid\t");
    writer_.Put(reason);
    writer_.Put('\n');
  }

 private:
  template <class Char>
  void Evaluate(const std::basic_string_view<Char> (&f)[3]) {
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

  // An ASCII field is its UTF-16 form, unit for unit.
  void Quote(std::string_view ascii, const std::string& rest) {
    wide_.assign(ascii.begin(), ascii.end());
    Quote(std::u16string_view(wide_), rest);
  }

  void Quote(std::u16string_view field, const std::string& rest) {
    writer_.Put("error\t'");
    writer_.PutShown(field);
    writer_.Put(rest);
    writer_.Put('\n');
  }

  // The fixed texts and the numbers between them, written in place.
  void Lines(const CostFigures& figures) {
    char* at = writer_.Room(texts_.longest_answer);
    for (int i = 0; i < Texts::kCostNumbers; ++i) {
      at = format_.WriteUtf8(figures.Numbers[i], texts_.between[i].CopyTo(at));
    }
    writer_.Used(texts_.between[Texts::kCostNumbers].CopyTo(at));
  }

  Writer writer_;
  TFormatSettings settings_;
  GeneralFormat format_;
  Texts texts_;
  std::u16string wide_;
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
                 ErrorText(reader.Error()));
    return kExitIoError;
  }
  if (!written) {
    PrintWriteFailure(err, "the results", writer.Error());
    return kExitIoError;
  }
  return kExitOk;
}

}  // namespace voltessa::cli
