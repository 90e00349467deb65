#include "exit_codes.h"
#include "outcome.h"
#include "run.h"
#include "write_all.h"

namespace voltessa::cli {

int RunSingle(const std::array<std::u16string, 3>& fields,
              char16_t decimal_separator, std::FILE* out, std::FILE* err) {
  const Outcome outcome =
      Evaluate(fields[0], fields[1], fields[2], decimal_separator);
  std::string shown;
  for (const auto& text : outcome.texts) shown.append(text).append(1, '\n');
  if (outcome.kind != Outcome::Kind::kLines) {
    std::fwrite(shown.data(), 1, shown.size(), err);
  } else if (const int error = WriteAll(fileno(out), shown)) {
    PrintWriteFailure(err, "the results", error);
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
