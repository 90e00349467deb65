// The cost calculation: three typed texts in, three result lines out.
//
// Examples, each true as written (the tests compile and run these lines;
// "A throws E(m)" means that A throws an E whose Message() is m):
//   CalculateCosts(u"1000", u"10", u"0.5", {u'.'}).Lines == std::array<std::u16string, 3>{
//       u"每日耗电花费金额：5元",
//       u"每月耗电花费金额：155元 (按31天计算，共计使用310小时)",
//       u"每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)"}
//   CalculateCosts(u"", u"10", u"0.5", {u'.'}).Kind == CostKind::EmptyInput
//   CalculateCosts(u"1.5", u"10", u"0.5", {u'.'})
//       throws EConvertError(u"'1.5' is not a valid integer value")
//   CalculateCosts(u"1", u"1", std::u16string(310, u'9'), {u'.'})
//       throws EOverflow(u"Floating point overflow")
//   IsFieldChar(u'7') && IsFieldChar(u'\b') && !IsFieldChar(u'-')
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "voltessa/errors.h"
#include "voltessa/number_text.h"

namespace voltessa {

// The characters the three input fields let through as they are typed:
// digits, ".", space and backspace (U+0008). Nothing else.
bool IsFieldChar(char16_t c) noexcept;

enum class CostKind { Lines, EmptyInput };

struct CostResult {
  CostKind Kind = CostKind::EmptyInput;
  std::array<std::u16string, 3> Lines;  // empty unless Kind is Lines
};

// Power in watts and hours per day as whole numbers, the price of one
// kilowatt-hour as a decimal number written with the settings' separator.
// An empty text gives EmptyInput; an invalid one throws EConvertError;
// a price or daily cost too large for a double throws EOverflow. Either
// all three lines come back or none.
CostResult CalculateCosts(std::u16string_view power_text,
                          std::u16string_view hours_text,
                          std::u16string_view price_text,
                          const TFormatSettings& settings);

}  // namespace voltessa
