#include "tariff_api.h"

#include <string>
#include <string_view>

#include "reply.h"
#include "voltessa/tariff_answer.h"
#include "voltessa/utf.h"

namespace {

std::u16string input;
std::string result;

}  // namespace

char16_t* voltessa_web_tariff_input(std::size_t units) {
  input.resize(units);
  return input.data();
}

const char* voltessa_web_tariff(std::size_t tariff_units, std::size_t power_units,
                                std::size_t hours_units, std::size_t split_units,
                                std::size_t use_units, int month, char16_t decimal_separator) {
  std::u16string_view rest = input;
  const auto take = [&rest](std::size_t units) {
    const std::u16string_view part = rest.substr(0, units);
    rest.remove_prefix(part.size());
    return part;
  };
  // A lone surrogate in the text (a textarea can hold one) becomes U+FFFD,
  // which the tariff reader then reports with its line.
  const std::string tariff = voltessa::ToUtf8(take(tariff_units));
  const auto power = take(power_units), hours = take(hours_units);
  const auto split = take(split_units), use = take(use_units);
  const voltessa::TariffAnswer answer = voltessa::AnswerTariffPage(
      tariff, "电价方案", power, hours, split, use, month, decimal_separator);
  static constexpr char kKinds[] = {'l', 'e', 'x'};
  return Reply(result, kKinds[answer.kind], answer.texts);
}

std::size_t voltessa_web_tariff_result_size() { return result.size(); }
