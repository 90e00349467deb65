#include "tariff_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "batch_escape.h"
#include "exit_codes.h"
#include "line_reader.h"
#include "outcome.h"
#include "process_start.h"
#include "voltessa/tariff_answer.h"
#include "voltessa/tariff_file.h"
#include "voltessa/utf.h"
#include "write_all.h"

namespace voltessa::cli {
namespace {

constexpr int kExitBadTariff = 65;     // EX_DATAERR
constexpr int kExitNoTariff = 66;      // EX_NOINPUT
// A core answer as voltessa-calc writes it: control characters shown.
Outcome AsShown(const TariffAnswer& answer, Shown how) {
  static constexpr Outcome::Kind kKinds[] = {Outcome::Kind::kLines, Outcome::Kind::kEmpty,
                                             Outcome::Kind::kError};
  Outcome outcome{kKinds[answer.kind], {}};
  for (const std::string& text : answer.texts) {
    std::string shown;
    AppendShown(shown, FromUtf8(text).value_or(u"\uFFFD"), how);
    outcome.texts.push_back(std::move(shown));
  }
  return outcome;
}

Outcome EvaluateTariff(const Tariff& tariff, int month, const std::u16string_view (&f)[3],
                       char16_t separator, Shown how) {
  return AsShown(AnswerTariff(tariff, f[0], f[1], f[2], month, separator), how);
}

int Single(const Tariff& tariff, const Options& options, char16_t separator, std::FILE* out,
           std::FILE* err) {
  const std::u16string_view fields[3] = {options.fields[0], options.fields[1], options.fields[2]};
  const Outcome outcome = EvaluateTariff(tariff, options.month, fields, separator, Shown::kPlain);
  std::string shown;
  for (const auto& text : outcome.texts) shown.append(text).append(1, '\n');
  if (outcome.kind != Outcome::Kind::kLines) {
    std::fwrite(shown.data(), 1, shown.size(), err);
    return outcome.kind == Outcome::Kind::kEmpty ? kExitEmptyField : kExitFailure;
  }
  if (const int error = WriteAll(fileno(out), shown)) {
    PrintWriteFailure(err, "the results", error);
    return kExitIoError;
  }
  return kExitOk;
}

// One batch line's answer, its fields split and unescaped as the plain
// batch splits them.
std::string AnswerLine(const Tariff& tariff, int month, BatchLine& line, char16_t separator) {
  if (line.fields != LineReader::kStoredFields) {
    return "invalid\texpected 3 tab-separated fields, found " + std::to_string(line.fields);
  }
  if (line.too_long) {
    return "invalid\ta line of " + std::to_string(line.bytes) + " bytes is too long to hold in memory";
  }
  std::u16string plain;
  std::span<char16_t> rest = line.text;
  if (line.plain) {
    plain.assign(line.ascii.begin(), line.ascii.end());
    rest = plain;
  }
  std::u16string_view fields[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t tab =
        i < 2 ? std::u16string_view(rest.data(), rest.size()).find(u'\t') : rest.size();
    const auto length = UnescapeInPlace(rest.first(tab));
    if (!length) return "invalid\tfield " + std::to_string(i + 1) + ": bad escape";
    if (line.bad_utf8_field == i) return "invalid\tfield " + std::to_string(i + 1) + ": not valid UTF-8";
    fields[i] = {rest.data(), *length};
    if (i < 2) rest = rest.subspan(tab + 1);
  }
  const Outcome outcome = EvaluateTariff(tariff, month, fields, separator, Shown::kBatch);
  static constexpr const char* kKinds[] = {"ok", "empty", "error"};
  std::string answer = kKinds[static_cast<int>(outcome.kind)];
  for (const auto& text : outcome.texts) answer += "\t" + text;
  return answer;
}

int Batch(const Tariff& tariff, int month, char16_t separator, std::FILE* out, std::FILE* err) {
  const int fd = fileno(out);
  std::string pending;
  int write_error = 0;
  auto flush = [&] {
    if (!write_error && !pending.empty()) write_error = WriteAll(fd, pending);
    pending.clear();
  };
  LineReader reader(0, flush);
  BatchLine line;
  while (!write_error && reader.Next(line)) {
    try {
      pending += AnswerLine(tariff, month, line, separator) + "\n";
    } catch (const std::bad_alloc&) {
      pending += "invalid\tout of memory\n";
    }
    if (pending.size() >= 64 * 1024) flush();
  }
  flush();
  if (reader.Failed()) {
    std::fprintf(err, "voltessa-calc: cannot read standard input: %s\n", std::strerror(reader.Error()));
    return kExitIoError;
  }
  if (write_error) {
    PrintWriteFailure(err, "the results", write_error);
    return kExitIoError;
  }
  return kExitOk;
}

// The whole file into `text`; 0, or the errno of the failure (a
// directory reads as EISDIR).
int ReadFile(const std::string& path, std::string& text) {
  const int fd = OpenForReading(path);
  if (fd < 0) return errno;
  int error = 0;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return error;
}

}  // namespace

int RunTariff(const Options& options, char16_t separator, std::FILE* out, std::FILE* err) {
  const std::string shown_name = [&] {
    const auto wide = FromUtf8(*options.tariff_file);
    std::string text;
    if (wide) AppendShown(text, *wide, Shown::kBatch);
    return wide ? text : std::string("(a name that is not UTF-8)");
  }();
  if (separator == kFigureSeparator) {
    std::fputs("voltessa-calc: with --tariff the decimal separator cannot be '/', which joins "
               "the figures of the periods\n", err);
    return kExitUsage;
  }
  std::string text;
  if (const int error = ReadFile(*options.tariff_file, text)) {
    std::fprintf(err, "voltessa-calc: cannot read the tariff file '%s': %s\n", shown_name.c_str(),
                 std::strerror(error));
    return kExitNoTariff;
  }
  const auto tariff = ReadTariff(text, shown_name);
  if (const auto* fault = std::get_if<std::string>(&tariff)) {
    std::fprintf(err, "voltessa-calc: %s\n", fault->c_str());
    return kExitBadTariff;
  }
  if (options.mode == Mode::kBatch) {
    return Batch(std::get<Tariff>(tariff), options.month, separator, out, err);
  }
  return Single(std::get<Tariff>(tariff), options, separator, out, err);
}

}  // namespace voltessa::cli
