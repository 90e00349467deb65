// The cost calculation. Its rounding is part of the result: amounts are
// shown to ten significant digits, and the order and width of each
// rounding below decides the last of them.
#include "voltessa/cost.h"

#include <cmath>
#include <utility>

#include "detail/general_format.h"

namespace voltessa {
namespace {

constexpr int kPrecision = 10;  // significant digits of every number shown
constexpr int kExponentDigits = 2;

[[noreturn]] void ThrowInvalid(std::u16string_view text, std::u16string_view what) {
  // The user's text goes in as data; it is never a format string.
  std::u16string message = u"'";
  message.append(text);
  message.append(u"' is not a valid ");
  message.append(what);
  throw EConvertError(std::move(message));
}

std::int32_t ReadWhole(std::u16string_view text) {
  const auto value = IntFromText(text);
  if (!value) ThrowInvalid(text, u"integer value");
  return *value;
}

// Rounds to double as a stored double result would be; a magnitude past
// the largest double is the overflow the user is told about.
double ToDoubleChecked(Extended value) {
  const double d = value.ToDouble();
  if (std::isinf(d)) throw EOverflow(u"Floating point overflow");
  return d;
}

Extended X(double d) { return Extended::FromDouble(d); }

// A result line: texts and numbers, each number in the general format
// with ten significant digits, appended into one buffer.
class Line {
 public:
  explicit Line(char16_t decimal_separator) : separator_(decimal_separator) {
    text_.reserve(64);
  }
  Line& operator<<(std::u16string_view piece) {
    text_.append(piece);
    return *this;
  }
  Line& operator<<(Extended number) {
    detail::AppendGeneralText(text_, number, kPrecision, kExponentDigits, separator_);
    return *this;
  }
  operator std::u16string() { return std::move(text_); }  // once, at the end

 private:
  char16_t separator_;
  std::u16string text_;
};

}  // namespace

bool IsFieldChar(char16_t c) noexcept {
  return c == u'\b' || c == u' ' || c == u'.' || (c >= u'0' && c <= u'9');
}

CostResult CalculateCosts(std::u16string_view power_text,
                          std::u16string_view hours_text,
                          std::u16string_view price_text,
                          const TFormatSettings& settings) {
  if (power_text.empty() || hours_text.empty() || price_text.empty()) {
    return {};
  }
  const std::int32_t power = ReadWhole(power_text);
  // Watts to kilowatts: the quotient rounded to extended, then to double.
  // Checked for every 32-bit power: this double rounding never differs
  // from rounding the exact quotient once.
  const double kilowatts =
      (Extended::FromInt(power) / Extended::FromInt(1000)).ToDouble();
  const double hours = ReadWhole(hours_text);  // exact in a double

  const auto price_extended = FloatFromText(price_text, settings.DecimalSeparator);
  if (!price_extended) ThrowInvalid(price_text, u"floating point value");
  const double price = ToDoubleChecked(*price_extended);

  // Both products in extended, the cost per day rounded once to double;
  // month and year stay extended all the way to the text.
  const double daily = ToDoubleChecked(X(kilowatts) * X(price) * X(hours));
  const Extended days31 = Extended::FromInt(31), days365 = Extended::FromInt(365);

  CostResult result;
  result.Kind = CostKind::Lines;
  const char16_t sep = settings.DecimalSeparator;
  result.Lines[0] = Line(sep) << u"每日耗电花费金额：" << X(daily) << u"元";
  result.Lines[1] = Line(sep) << u"每月耗电花费金额：" << X(daily) * days31
                              << u"元 (按31天计算，共计使用" << X(hours) * days31 << u"小时)";
  result.Lines[2] = Line(sep) << u"每年耗电花费金额：" << X(daily) * days365
                              << u"元 (按365天计算，共计使用" << X(hours) * days365 << u"小时)";
  return result;
}

}  // namespace voltessa
