#include "exit_codes.h"
#include "outcome.h"
#include "run.h"

namespace voltessa::cli {

int RunSingle(const std::array<std::u16string, 3>& fields,
              char16_t decimal_separator, std::FILE* out, std::FILE* err) {
  const Outcome outcome =
      Evaluate(fields[0], fields[1], fields[2], decimal_separator);
  std::FILE* stream = outcome.kind == Outcome::Kind::kLines ? out : err;
  for (const auto& text : outcome.texts) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fputs("voltessa-calc: cannot write the results\n", err);
    return kExitIoError;
  }
  switch (outcome.kind) {
    case Outcome::Kind::kLines: return kExitOk;
    case Outcome::Kind::kEmpty: return kExitEmptyField;
    case Outcome::Kind::kError: return kExitFailure;
  }
  return kExitFailure;
}

}  // namespace voltessa::cli
