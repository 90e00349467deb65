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
//   FieldKey(u'\u3002') == u'.' && FieldKey(u'\uFF17') == u'7' && FieldKey(u'7') == u'7'
//   IsFieldCharWith(u',', u',') && IsFieldCharWith(u'.', u',') && !IsFieldCharWith(u',', u'.')
//   CalculateCostFigures(u"1000", u"10", u"0.5", {u'.'}).Numbers[4] == Extended::FromInt(3650)
//   CalculateCostFigures(u"1.5", u"x", u"0.5", {u'.'}).Status == CostStatus::InvalidPower
//   CalculateCostFigures("1000", "10", "0.5", {u'.'}).Numbers ==
//       CalculateCostFigures(u"1000", u"10", u"0.5", {u'.'}).Numbers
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
// The same in a locale whose decimal separator is `decimal_separator`:
// IsFieldChar(c), or c is that separator, which the price is read with (a
// comma locale's ","). "." goes in everywhere, as it always has.
bool IsFieldCharWith(char16_t c, char16_t decimal_separator) noexcept;

// A key typed into an input field as the field takes it, before
// IsFieldChar: the full stops of Chinese and Japanese forms, "。" (U+3002,
// what a Chinese input method commits for the "." key), "．" (U+FF0E) and
// "｡" (U+FF61), as "."; the full-width digits "０" to "９" (U+FF10 to
// U+FF19), which an input method's full-width mode commits with those full
// stops, as "0" to "9"; every other character as it is.
char16_t FieldKey(char16_t typed) noexcept;

enum class CostKind { Lines, EmptyInput };

struct CostResult {
  CostKind Kind = CostKind::EmptyInput;
  std::array<std::u16string, 3> Lines;  // empty unless Kind is Lines
};

// Every number of the lines: ten significant digits, an exponent of at
// least two digits (FloatToGeneralText(x, kCostPrecision, kCostExponentDigits, sep)).
inline constexpr int kCostPrecision = 10;
inline constexpr int kCostExponentDigits = 2;

// The fixed texts of the three lines, around their numbers:
//   line 1: kCostLineTexts[0][0] daily   kCostLineTexts[0][1]
//   line 2: kCostLineTexts[1][0] monthly kCostLineTexts[1][1] month's hours kCostLineTexts[1][2]
//   line 3: kCostLineTexts[2][0] yearly  kCostLineTexts[2][1] year's hours  kCostLineTexts[2][2]
// Line l shows kCostLineNumbers[l] of the five numbers, in the order of
// CostFigures::Numbers.
inline constexpr std::u16string_view kCostLineTexts[3][3] = {
    {u"每日耗电花费金额：", u"元", u""},
    {u"每月耗电花费金额：", u"元 (按31天计算，共计使用", u"小时)"},
    {u"每年耗电花费金额：", u"元 (按365天计算，共计使用", u"小时)"}};
inline constexpr int kCostLineNumbers[3] = {1, 2, 2};

// The layout above, walked in reading order for a writer of the lines:
// text(line, piece) for each fixed text kCostLineTexts[line][piece], and
// number(line, index) for each number, CostFigures::Numbers[index]. So
// line 2 is text(1, 0), number(1, 1), text(1, 1), number(1, 2), text(1, 2).
template <typename OnText, typename OnNumber>
constexpr void ForEachCostLinePiece(OnText&& text, OnNumber&& number) {
  int index = 0;
  for (int line = 0; line < 3; ++line) {
    text(line, 0);
    for (int piece = 1; piece <= kCostLineNumbers[line]; ++piece) {
      number(line, index++);
      text(line, piece);
    }
  }
}

// What an empty field gives instead of the lines (CostKind::EmptyInput,
// CostStatus::EmptyInput), as the window's notice and voltessa-calc show it.
inline constexpr std::u16string_view kEmptyFieldNotice = u"输入格式有误.";

// The failure messages: "'" + text + kNotValidInteger (or kNotValidFloat),
// and kFloatingPointOverflow.
inline constexpr std::u16string_view kNotValidInteger = u"' is not a valid integer value";
inline constexpr std::u16string_view kNotValidFloat = u"' is not a valid floating point value";
inline constexpr std::u16string_view kFloatingPointOverflow = u"Floating point overflow";

// The calculation without building a text or raising: how it ended, and
// on success the five numbers of the lines, in line order (daily; monthly,
// month's hours; yearly, year's hours). For callers that write many
// results themselves; CalculateCosts is this plus the texts. Allocates
// nothing, whatever the texts. See the last two examples at the top of
// this header.
enum class CostStatus { Numbers, EmptyInput, InvalidPower, InvalidHours, InvalidPrice, Overflow };

struct CostFigures {
  CostStatus Status = CostStatus::EmptyInput;
  std::array<Extended, 5> Numbers{};  // meaningful only for Numbers
};

CostFigures CalculateCostFigures(std::u16string_view power_text,
                                 std::u16string_view hours_text,
                                 std::u16string_view price_text,
                                 const TFormatSettings& settings);

// The same for texts held as bytes (see FloatFromText): for ASCII texts
// exactly what their UTF-16 forms give; a byte above ASCII makes its
// field invalid. For input that arrives as UTF-8 and is nearly always
// ASCII, so that it need not be converted first.
CostFigures CalculateCostFigures(std::string_view power_ascii, std::string_view hours_ascii,
                                 std::string_view price_ascii, const TFormatSettings& settings);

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
