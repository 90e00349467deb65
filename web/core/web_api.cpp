#include "web_api.h"

#include <string>
#include <string_view>

#include "outcome.h"
#include "reply.h"

namespace {

// One buffer each way, reused from press to press.
std::u16string input;
std::string result;

}  // namespace

char16_t* voltessa_web_input(std::size_t units) {
  input.resize(units);
  return input.data();
}

const char* voltessa_web_calculate(std::size_t power_units, std::size_t hours_units,
                                   std::size_t price_units, char16_t decimal_separator) {
  using voltessa::cli::Outcome;
  const std::u16string_view all = input;
  // The outcome exactly as voltessa-calc reports it: the same lines, notice
  // and shown message (full stop appended, control characters as voltessa-calc writes them).
  const Outcome outcome = voltessa::cli::Evaluate(
      all.substr(0, power_units), all.substr(power_units, hours_units),
      all.substr(power_units + hours_units, price_units), decimal_separator);
  return Reply(result,
               outcome.kind == Outcome::Kind::kLines   ? 'l'
               : outcome.kind == Outcome::Kind::kEmpty ? 'e'
                                                       : 'x',
               outcome.texts);
}

std::size_t voltessa_web_result_size() { return result.size(); }
