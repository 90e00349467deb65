// CalculateCosts against its building blocks: the outcome and every
// character of the lines follow from the three conversions and the
// arithmetic on their results, step by step.
// It repeats the calculation's formula, so it cannot see a wrong order
// or width of the roundings: calc/tests/cost_rounding_test.cpp pins those
// against an exact model. Here it is a cross-check of everything else.
#include <cmath>
#include <optional>
#include <variant>

#include "checks.h"
#include "voltessa/cost.h"
#include "voltessa/errors.h"
#include "voltessa/utf.h"

namespace voltessa::fuzz {
namespace {

struct Converted { std::u16string message; };
struct Overflowed {};
using Expected = std::variant<CostResult, Converted, Overflowed>;

Extended X(double d) { return Extended::FromDouble(d); }

Expected Model(std::u16string_view power_text, std::u16string_view hours_text,
               std::u16string_view price_text, char16_t separator) {
  if (power_text.empty() || hours_text.empty() || price_text.empty()) return CostResult{};
  const auto quoted = [](std::u16string_view t, std::u16string_view what) {
    // Appended, not "'" + text: GCC 12 at -O3 warns falsely (-Wrestrict)
    // about a string inserted at the front.
    // The text is quoted as every message quotes it: characters that show
    // as nothing or reorder the line by their code points.
    Converted c;
    c.message.append(u"'");
    AppendQuoted(c.message, t);
    c.message.append(u"' is not a valid ").append(what);
    return c;
  };
  const auto power = IntFromText(power_text);
  if (!power) return quoted(power_text, u"integer value");
  const auto hours = IntFromText(hours_text);
  if (!hours) return quoted(hours_text, u"integer value");
  const auto price = FloatFromText(price_text, separator);
  if (!price) return quoted(price_text, u"floating point value");
  const double price_d = price->ToDouble();
  if (std::isinf(price_d)) return Overflowed{};
  const double kilowatts = *power / 1000.0;  // one correctly rounded division
  const double daily = (X(kilowatts) * X(price_d) * X(*hours)).ToDouble();
  if (std::isinf(daily)) return Overflowed{};

  const auto fmt = [&](Extended v) { return FloatToGeneralText(v, 10, 2, separator); };
  const Extended h = Extended::FromInt(*hours);
  const Extended month = Extended::FromInt(31), year = Extended::FromInt(365);
  CostResult r;
  r.Kind = CostKind::Lines;
  r.Lines[0] = u"每日耗电花费金额：" + fmt(X(daily)) + u"元";
  r.Lines[1] = u"每月耗电花费金额：" + fmt(X(daily) * month) + u"元 (按31天计算，共计使用" +
               fmt(h * month) + u"小时)";
  r.Lines[2] = u"每年耗电花费金额：" + fmt(X(daily) * year) + u"元 (按365天计算，共计使用" +
               fmt(h * year) + u"小时)";
  return r;
}

// The same texts as ASCII bytes give the same figures, bit for bit.
void CheckFiguresFromBytes(std::u16string_view power, std::u16string_view hours,
                           std::u16string_view price, char16_t separator) {
  if (!IsAscii(power) || !IsAscii(hours) || !IsAscii(price)) return;
  const std::string p = ToUtf8(power), h = ToUtf8(hours), k = ToUtf8(price);
  const CostFigures wide = CalculateCostFigures(power, hours, price, {separator});
  const CostFigures bytes = CalculateCostFigures(std::string_view(p), h, k, {separator});
  Require(wide.Status == bytes.Status, "CalculateCostFigures of the bytes: other status", price);
  if (wide.Status != CostStatus::Numbers) return;
  for (std::size_t i = 0; i < wide.Numbers.size(); ++i) {
    Require(SameBits(wide.Numbers[i], bytes.Numbers[i]),
            "CalculateCostFigures of the bytes: other number", price);
  }
}

}  // namespace

void CheckCalculateCosts(std::u16string_view power, std::u16string_view hours,
                         std::u16string_view price, char16_t separator) {
  const Expected expected = Model(power, hours, price, separator);
  try {
    const CostResult result = CalculateCosts(power, hours, price, {separator});
    const auto* lines = std::get_if<CostResult>(&expected);
    Require(lines != nullptr, "CalculateCosts returned where it should throw", price);
    Require(result.Kind == lines->Kind, "CalculateCosts: wrong kind of result", price);
    for (int i = 0; i < 3; ++i) {
      Require(result.Lines[i] == lines->Lines[i], "CalculateCosts: wrong line",
              result.Lines[i]);
      Require((result.Kind == CostKind::Lines) != result.Lines[i].empty(),
              "CalculateCosts: lines present exactly when Kind is Lines");
    }
  } catch (const EConvertError& e) {
    const auto* converted = std::get_if<Converted>(&expected);
    Require(converted != nullptr, "CalculateCosts: unexpected EConvertError", e.Message());
    Require(e.Message() == converted->message, "CalculateCosts: wrong message",
            e.Message());
  } catch (const EOverflow& e) {
    Require(std::holds_alternative<Overflowed>(expected),
            "CalculateCosts: unexpected EOverflow", price);
    Require(e.Message() == u"Floating point overflow", "EOverflow: wrong message",
            e.Message());
  }
  // Any other exception escapes and ends the run: it must never happen.
  CheckFiguresFromBytes(power, hours, price, separator);
}

}  // namespace voltessa::fuzz
