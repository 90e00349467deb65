#include "outcome.h"

#include "batch_escape.h"

#include "voltessa/cost.h"
#include "voltessa/errors.h"
#include "voltessa/utf.h"

namespace voltessa::cli {

Outcome Evaluate(std::u16string_view power, std::u16string_view hours,
                 std::u16string_view price, char16_t decimal_separator) {
  try {
    const CostResult result =
        CalculateCosts(power, hours, price, TFormatSettings{decimal_separator});
    if (result.Kind == CostKind::EmptyInput) {
      return {Outcome::Kind::kEmpty, {ToUtf8(kEmptyFieldNotice)}};
    }
    Outcome outcome{Outcome::Kind::kLines, {}};
    for (const auto& line : result.Lines) outcome.texts.push_back(ToUtf8(line));
    return outcome;
  } catch (const Exception& failure) {
    std::string message;
    AppendShown(message, MessageWithFullStop(failure.Message()), Shown::kPlain);
    return {Outcome::Kind::kError, {std::move(message)}};
  }
}

}  // namespace voltessa::cli
