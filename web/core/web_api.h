// The page's interface to the core: plain C, so that the page needs no
// binding library. One call per press of "计算".
//
//   char16_t* in = voltessa_web_input(4 + 2 + 3);   // "1000", "10", "0.5"
//   ... the page writes the three fields' UTF-16 units there, in order ...
//   const char* out = voltessa_web_calculate(4, 2, 3, u'.');
//   out[0] == 'l', then "每日耗电花费金额：5元" '\0' "每月…" '\0' "每年…"
//   voltessa_web_result_size() == bytes from out[0] to the last line's end
//
// out[0] says what the rest is: 'l' the three result lines, 'e' the
// empty-field notice, 'x' the error box's text (its full stop included),
// all UTF-8, texts separated by '\0'. Both pointers stay valid until the
// next call.
#pragma once

#include <cstddef>

extern "C" {
char16_t* voltessa_web_input(std::size_t units);
const char* voltessa_web_calculate(std::size_t power_units, std::size_t hours_units,
                                   std::size_t price_units, char16_t decimal_separator);
std::size_t voltessa_web_result_size();
}
