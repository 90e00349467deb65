// The cost calculation. Its rounding is part of the result: amounts are
// shown to ten significant digits, and the order and width of each
// rounding below decides the last of them.
#include "voltessa/cost.h"

#include <cmath>
#include <utility>

#include "detail/native.h"
#include "voltessa/decimal_separator.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

[[noreturn]] void ThrowInvalid(std::u16string_view text, std::u16string_view rest) {
  // The user's text goes in as data; it is never a format string.
  std::u16string message = u"'";
  AppendQuoted(message, text);
  message.append(rest);
  throw EConvertError(std::move(message));
}

// The arithmetic below is Extended's own, with its native shortcuts
// inlined here, where a batch calls them five times a line; anything they
// leave goes to the operators, so the results are theirs bit for bit.
Extended X(double d) { return detail::native::FromDouble(d); }

Extended Times(Extended a, Extended b) {
  if (const auto r = detail::native::Multiply(a, b)) return *r;
  return a * b;
}

// Rounds to double as a stored double result would be; false when the
// magnitude lies past the largest double, the overflow the user is told of.
bool ToDoubleChecked(Extended value, double& d) {
  const auto fast = detail::native::ToDouble(value);
  d = fast ? *fast : value.ToDouble();
  return !std::isinf(d);
}

// One calculation for texts in UTF-16 and in ASCII bytes alike.
template <class Char>
CostFigures Figures(std::basic_string_view<Char> power_text,
                    std::basic_string_view<Char> hours_text,
                    std::basic_string_view<Char> price_text, const TFormatSettings& settings) {
  CostFigures figures;
  auto fail = [&figures](CostStatus status) {
    figures.Status = status;
    return figures;
  };
  if (power_text.empty() || hours_text.empty() || price_text.empty()) {
    return fail(CostStatus::EmptyInput);
  }
  const auto power = IntFromText(power_text);
  if (!power) return fail(CostStatus::InvalidPower);
  // Watts to kilowatts: the quotient rounded to extended, then to double.
  // Checked for every 32-bit power: this double rounding never differs
  // from rounding the exact quotient once.
  const double kilowatts =
      (Extended::FromInt(*power) / Extended::FromInt(1000)).ToDouble();
  const auto whole_hours = IntFromText(hours_text);
  if (!whole_hours) return fail(CostStatus::InvalidHours);
  const double hours = *whole_hours;  // exact in a double

  const auto price_extended = FloatFromText(price_text, settings.DecimalSeparator);
  if (!price_extended) return fail(CostStatus::InvalidPrice);
  double price = 0;
  if (!ToDoubleChecked(*price_extended, price)) return fail(CostStatus::Overflow);

  // Both products in extended, the cost per day rounded once to double;
  // month and year stay extended all the way to the text.
  double daily = 0;
  if (!ToDoubleChecked(Times(Times(X(kilowatts), X(price)), X(hours)), daily)) {
    return fail(CostStatus::Overflow);
  }
  const Extended days31 = Extended::FromInt(31), days365 = Extended::FromInt(365);
  figures.Status = CostStatus::Numbers;
  figures.Numbers = {X(daily), Times(X(daily), days31), Times(X(hours), days31),
                     Times(X(daily), days365), Times(X(hours), days365)};
  return figures;
}

}  // namespace

bool IsFieldChar(char16_t c) noexcept {
  return c == u'\b' || c == u' ' || c == u'.' || (c >= u'0' && c <= u'9');
}

char16_t FieldKey(char16_t typed) noexcept {
  if (typed == u'\u3002' || typed == u'\uFF0E' || typed == u'\uFF61') return u'.';
  if (typed >= u'\uFF10' && typed <= u'\uFF19') return static_cast<char16_t>(u'0' + (typed - u'\uFF10'));
  return typed;
}

bool IsFieldCharWith(char16_t c, char16_t decimal_separator) noexcept {
  return IsFieldChar(c) || (c == decimal_separator && IsUsableDecimalSeparator(c));
}

CostFigures CalculateCostFigures(std::u16string_view power_text,
                                 std::u16string_view hours_text,
                                 std::u16string_view price_text,
                                 const TFormatSettings& settings) {
  return Figures(power_text, hours_text, price_text, settings);
}

CostFigures CalculateCostFigures(std::string_view power_ascii, std::string_view hours_ascii,
                                 std::string_view price_ascii, const TFormatSettings& settings) {
  return Figures(power_ascii, hours_ascii, price_ascii, settings);
}

CostResult CalculateCosts(std::u16string_view power_text,
                          std::u16string_view hours_text,
                          std::u16string_view price_text,
                          const TFormatSettings& settings) {
  const CostFigures figures =
      CalculateCostFigures(power_text, hours_text, price_text, settings);
  switch (figures.Status) {
    case CostStatus::EmptyInput: return {};
    case CostStatus::InvalidPower: ThrowInvalid(power_text, kNotValidInteger);
    case CostStatus::InvalidHours: ThrowInvalid(hours_text, kNotValidInteger);
    case CostStatus::InvalidPrice: ThrowInvalid(price_text, kNotValidFloat);
    case CostStatus::Overflow: throw EOverflow(std::u16string(kFloatingPointOverflow));
    case CostStatus::Numbers: break;
  }
  CostResult result;
  result.Kind = CostKind::Lines;
  for (std::u16string& line : result.Lines) line.reserve(64);
  ForEachCostLinePiece(
      [&](int line, int piece) { result.Lines[line].append(kCostLineTexts[line][piece]); },
      [&](int line, int index) {
        AppendGeneralText(result.Lines[line], figures.Numbers[index], kCostPrecision,
                          kCostExponentDigits, settings.DecimalSeparator);
      });
  return result;
}

}  // namespace voltessa
