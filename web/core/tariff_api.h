// The 阶梯电价 page's interface to the core (voltessa::AnswerTariffPage),
// plain C as web_api.h. One call per press of its "计算".
//
//   char16_t* in = voltessa_web_tariff_input(t + 4 + 1 + 3 + 4);
//   ... the page writes the tariff text, power "1500", hours "6", split
//       "4/2" and use "2600" there as UTF-16 units, in that order ...
//   const char* out = voltessa_web_tariff(t, 4, 1, 3, 4, 0, u'.');
//   out[0] == 'l', then the six lines, '\0' between them
//   voltessa_web_tariff_result_size() == bytes from out[0] to the end
//
// out[0] is 'l' (the lines), 'e' (the empty-field notice) or 'x' (the
// error box's text), as for voltessa_web_calculate. `month` is 0 for the
// average month or 1-12.
#pragma once

#include <cstddef>

extern "C" {
char16_t* voltessa_web_tariff_input(std::size_t units);
const char* voltessa_web_tariff(std::size_t tariff_units, std::size_t power_units,
                                std::size_t hours_units, std::size_t split_units,
                                std::size_t use_units, int month, char16_t decimal_separator);
std::size_t voltessa_web_tariff_result_size();
}
