/*
 * Turns three UTF-16 texts into three lines of cost text, or throws. One empty field gives a
 * default CostResult before anything is parsed, so bad text in another field then goes unreported.
 * Otherwise power, hours and price are read in that order, and the first that fails decides the
 * exception.
 */
#include "native_costs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace voltessa::bench {
namespace {

// The fields arrive as UTF-16, as from the window; the C library wants
// bytes. Digits are ASCII, so anything else may become '?'.
std::string Narrow(std::u16string_view text) {
  // One byte per UTF-16 unit; a '?' stops strtol and strtold, so non-ASCII text ends as a parse
  // error.
  std::string out(text.size(), '?');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 0x80) out[i] = static_cast<char>(text[i]);
  }
  return out;
}

[[noreturn]] void Invalid(std::u16string_view text, std::u16string_view what) {
  throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid " +
                      std::u16string(what));
}

long WholeNumber(std::u16string_view text) {
  const std::string bytes = Narrow(text);
  char* end = nullptr;
  // The C library sets errno on failure but does not clear it on success.
  errno = 0;
  const long value = std::strtol(bytes.c_str(), &end, 10);
  // Where long has 64 bits, 2147483648 raises no ERANGE, so the 32-bit range is checked
  // separately.
  if (end == bytes.c_str() || *end != '\0' || errno == ERANGE || value < INT32_MIN ||
      value > INT32_MAX) {
    Invalid(text, u"integer value");
  }
  return value;
}

std::u16string Number(long double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.10Lg", value);
  return std::u16string(buffer, buffer + n);  // ASCII widens unchanged
}

// A long double wider than double can hold 1e400, which becomes infinite here and throws.
double Checked(long double value) {
  const double d = static_cast<double>(value);
  if (std::isinf(d)) throw EOverflow(u"Floating point overflow");
  return d;
}

}  // namespace

CostResult NativeCalculateCosts(std::u16string_view power_text,
                                std::u16string_view hours_text,
                                std::u16string_view price_text) {
  if (power_text.empty() || hours_text.empty() || price_text.empty()) return {};
  const double kilowatts = static_cast<double>(WholeNumber(power_text)) / 1000;
  const double hours = static_cast<double>(WholeNumber(hours_text));

  const std::string price_bytes = Narrow(price_text);
  char* end = nullptr;
  errno = 0;
  const long double price_ld = std::strtold(price_bytes.c_str(), &end);
  // ERANGE also reports underflow, so only an infinite result is refused: 1e-5000 goes on as a
  // tiny value or zero.
  if (end == price_bytes.c_str() || *end != '\0' ||
      (errno == ERANGE && std::isinf(price_ld))) {
    Invalid(price_text, u"floating point value");
  }
  const double price = Checked(price_ld);
  // With 1000, 10 and 0.5 this is 1 * 0.5 * 10 = 5 a day, hence 155 for 31 days and 1825 for 365.
  const double daily =
      Checked(static_cast<long double>(kilowatts) * price * static_cast<long double>(hours));

  CostResult result;
  result.Kind = CostKind::Lines;
  result.Lines[0] = u"每日耗电花费金额：" + Number(daily) + u"元";
  result.Lines[1] = u"每月耗电花费金额：" + Number(daily * 31.0L) + u"元 (按31天计算，共计使用" +
                    Number(hours * 31.0L) + u"小时)";
  result.Lines[2] = u"每年耗电花费金额：" + Number(daily * 365.0L) +
                    u"元 (按365天计算，共计使用" + Number(hours * 365.0L) + u"小时)";
  return result;
}

}  // namespace voltessa::bench
