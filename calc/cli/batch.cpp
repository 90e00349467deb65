#include <cstring>
#include <optional>

#include "batch_escape.h"
#include "exit_codes.h"
#include "line_reader.h"
#include "outcome.h"
#include "run.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

// The fields of one line as UTF-16, or the reason the line is refused.
struct ParsedLine {
  std::array<std::u16string, 3> fields;
  std::string problem;  // empty when the fields are good
};

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  const auto raw = SplitFields(line);
  if (raw.size() != 3) {
    parsed.problem = "expected 3 tab-separated fields, found " +
                     std::to_string(raw.size());
    return parsed;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string field_name = "field " + std::to_string(i + 1);
    const auto bytes = UnescapeField(raw[i]);
    if (!bytes) {
      parsed.problem = field_name + ": bad escape";
      return parsed;
    }
    auto text = FromUtf8(*bytes);
    if (!text) {
      parsed.problem = field_name + ": not valid UTF-8";
      return parsed;
    }
    parsed.fields[i] = std::move(*text);
  }
  return parsed;
}

const char* KindName(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::kLines: return "ok";
    case Outcome::Kind::kEmpty: return "empty";
    case Outcome::Kind::kError: return "error";
  }
  return "error";
}

}  // namespace

std::string BatchResultLine(std::string_view line, char16_t decimal_separator) {
  const ParsedLine parsed = ParseLine(line);
  if (!parsed.problem.empty()) return "invalid\t" + EscapeField(parsed.problem);
  const auto& f = parsed.fields;
  const Outcome outcome = Evaluate(f[0], f[1], f[2], decimal_separator);
  std::string result = KindName(outcome.kind);
  for (const auto& text : outcome.texts) {
    result += '\t';
    result += EscapeField(text);
  }
  return result;
}

int RunBatch(int in_fd, std::FILE* out, std::FILE* err,
             char16_t decimal_separator) {
  LineReader reader(in_fd, [out] { std::fflush(out); });
  std::string line;
  while (reader.Next(line)) {
    const std::string result = BatchResultLine(line, decimal_separator);
    std::fwrite(result.data(), 1, result.size(), out);
    std::fputc('\n', out);
    if (std::ferror(out)) break;
  }
  const bool written = std::fflush(out) == 0 && !std::ferror(out);
  if (reader.Failed()) {
    std::fprintf(err, "voltessa-calc: cannot read standard input: %s\n",
                 std::strerror(reader.Error()));
    return kExitIoError;
  }
  if (!written) {
    std::fputs("voltessa-calc: cannot write the results\n", err);
    return kExitIoError;
  }
  return kExitOk;
}

}  // namespace voltessa::cli
