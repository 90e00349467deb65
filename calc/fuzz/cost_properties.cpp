// Properties of CalculateCosts that do not retrace its steps: how the
// outcome must change when the separator or the power's sign changes, and
// how the amounts in the three lines must relate to each other. The text
// of each amount is read back with the C library, not with our reader.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "checks.h"
#include "voltessa/cost.h"
#include "voltessa/errors.h"
#include "voltessa/utf.h"

namespace voltessa::fuzz {
namespace {

struct Failed {
  bool overflow;
  std::u16string message;
};
using Outcome = std::variant<CostResult, Failed>;

Outcome Run(std::u16string_view power, std::u16string_view hours, std::u16string_view price,
            char16_t separator) {
  try {
    return CalculateCosts(power, hours, price, {separator});
  } catch (const EOverflow& e) {
    return Failed{true, e.Message()};
  } catch (const EConvertError& e) {
    return Failed{false, e.Message()};
  }
}

std::u16string Replace(std::u16string text, char16_t from, char16_t to) {
  for (char16_t& c : text) {
    if (c == from) c = to;
  }
  return text;
}

// The fixed words of the lines, which a separator must not occur in for
// the lines to be compared after swapping it.
constexpr std::u16string_view kFixedText =
    u"每日耗电花费金额：元每月 (按31天计算，共计使用小时)每年365";

// The amount in a line: between "：" and the first "元".
std::u16string_view Amount(std::u16string_view line) {
  const std::size_t start = line.find(u'：') + 1;
  return line.substr(start, line.find(u'元') - start);
}

// An amount's text as significand × 10^exponent. The C library reads the
// significand ("INF" and "NAN" too) and the exponent after the "E" apart:
// a day's amount may round past the largest double ("1.797693135E308")
// and a year's lies past it up to 365 times, which `long double` cannot
// hold where it is a double (armhf, mipsel) or has a double's range (IBM
// double-double on ppc64el). A finite nonzero significand is brought
// into [1, 10).
struct Scaled {
  double significand;
  long exponent;
};

std::optional<Scaled> ReadBack(std::u16string_view amount, char16_t separator) {
  std::string ascii;
  for (char16_t c : amount) {
    if (c == separator) c = u'.';
    if (c >= 0x80) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  const std::size_t e = ascii.find('E');
  Scaled value{0, 0};
  char* end = nullptr;
  if (e != ascii.npos) {
    value.exponent = std::strtol(ascii.c_str() + e + 1, &end, 10);
    if (e + 1 == ascii.size() || *end != '\0') return std::nullopt;
    ascii.resize(e);
  }
  value.significand = std::strtod(ascii.c_str(), &end);
  if (ascii.empty() || *end != '\0') return std::nullopt;
  for (double& s = value.significand; std::isfinite(s) && s != 0;) {
    if (std::fabs(s) >= 10) {
      s /= 10;
      ++value.exponent;
    } else if (std::fabs(s) < 1) {
      s *= 10;
      --value.exponent;
    } else {
      break;
    }
  }
  return value;
}

// The first three properties: every line or none, and a separator swap.
void CheckSeparatorSwap(std::u16string_view power, std::u16string_view hours,
                        std::u16string_view price, char16_t separator, const Outcome& outcome) {
  if (!IsPlainSeparator(separator) || kFixedText.find(separator) != kFixedText.npos) return;
  std::optional<char16_t> other;
  for (char16_t candidate : {u'.', u',', u'\u066B'}) {
    if (candidate != separator && price.find(candidate) == price.npos &&
        power.find(candidate) == power.npos && hours.find(candidate) == hours.npos) {
      other = candidate;
      break;
    }
  }
  if (!other) return;
  const std::u16string price2 = Replace(std::u16string(price), separator, *other);
  const Outcome swapped = Run(power, hours, price2, *other);
  Require(outcome.index() == swapped.index(), "separator swap changed the kind of outcome", price);
  if (const auto* r = std::get_if<CostResult>(&outcome)) {
    const auto& s = std::get<CostResult>(swapped);
    Require(r->Kind == s.Kind, "separator swap changed the kind of result", price);
    for (int i = 0; i < 3; ++i) {
      Require(Replace(r->Lines[i], separator, *other) == s.Lines[i],
              "separator swap changed more than the separator", s.Lines[i]);
    }
  } else {
    const auto& f = std::get<Failed>(outcome);
    const auto& g = std::get<Failed>(swapped);
    Require(f.overflow == g.overflow, "separator swap changed the failure", price);
    // A message about the price quotes the price as it was given.
    const auto about = [](std::u16string_view text) {
      std::u16string message(u"'");
      AppendQuoted(message, text);
      return message.append(u"' is not a valid floating point value");
    };
    const bool about_price = f.message == about(price);
    Require(g.message == (about_price ? about(price2) : f.message),
            "separator swap changed the message", g.message);
  }
}

// A "-" before a valid decimal power negates every nonzero amount and
// changes nothing else; rounding to nearest is symmetric.
void CheckNegatedPower(std::u16string_view power, std::u16string_view hours,
                       std::u16string_view price, char16_t separator, const Outcome& outcome) {
  if (power.empty() || power[0] < u'0' || power[0] > u'9' || !IntFromText(power)) return;
  // Appended, not "-" + power: GCC 12 at -O3 warns falsely (-Wrestrict).
  const std::u16string negated_power = std::u16string(u"-").append(power);
  const Outcome negated = Run(negated_power, hours, price, separator);
  Require(outcome.index() == negated.index(), "negated power changed the kind of outcome", power);
  if (const auto* f = std::get_if<Failed>(&outcome)) {
    const auto& g = std::get<Failed>(negated);
    Require(f->overflow == g.overflow && f->message == g.message,
            "negated power changed the failure", g.message);
    return;
  }
  const auto& r = std::get<CostResult>(outcome);
  const auto& n = std::get<CostResult>(negated);
  Require(r.Kind == n.Kind, "negated power changed the kind of result", power);
  if (r.Kind != CostKind::Lines) return;
  for (int i = 0; i < 3; ++i) {
    const std::u16string_view amount = Amount(r.Lines[i]);
    const auto at = static_cast<std::size_t>(amount.data() - r.Lines[i].data());
    std::u16string want = r.Lines[i];
    if (amount.starts_with(u'-')) {
      want.erase(at, 1);
    } else if (amount != u"0") {
      want.insert(at, 1, u'-');
    }
    Require(n.Lines[i] == want, "negated power did not just negate the amount", n.Lines[i]);
  }
}

// Month and year are the day's amount times 31 and 365: each shown to ten
// significant digits, so they agree to about one part in 10^9.
void CheckAmountsAgree(const CostResult& r, char16_t separator) {
  if (!IsPlainSeparator(separator)) return;  // a digit as separator, say
  const auto day = ReadBack(Amount(r.Lines[0]), separator);
  Require(day && std::isfinite(day->significand), "the daily amount is not a finite number",
          r.Lines[0]);
  for (const auto& [line, days] : {std::pair{&r.Lines[1], 31}, std::pair{&r.Lines[2], 365}}) {
    const auto amount = ReadBack(Amount(*line), separator);
    Require(amount.has_value(), "an amount is not a number", *line);
    if (day->significand == 0) {
      Require(Amount(*line) == u"0", "a zero day gives a nonzero month or year", *line);
      continue;
    }
    // Both at the day's power of ten: the month or year's significand
    // times 10^1 to 10^3, powers that a double holds exactly.
    const double want = day->significand * days;
    const double got = amount->significand *
                       std::pow(10.0, static_cast<double>(amount->exponent - day->exponent));
    Require(std::fabs(got - want) <= std::fabs(want) * 1.01e-9,
            "month or year is not the day times its days", *line);
  }
}

}  // namespace

void CheckCostProperties(std::u16string_view power, std::u16string_view hours,
                         std::u16string_view price, char16_t separator) {
  const Outcome outcome = Run(power, hours, price, separator);
  if (const auto* r = std::get_if<CostResult>(&outcome)) {
    for (const std::u16string& line : r->Lines) {
      Require(line.empty() == (r->Kind == CostKind::EmptyInput),
              "not all three lines or none", line);
    }
    Require((r->Kind == CostKind::EmptyInput) ==
                (power.empty() || hours.empty() || price.empty()),
            "EmptyInput exactly when a text is empty", price);
    if (r->Kind == CostKind::Lines) CheckAmountsAgree(*r, separator);
  }
  CheckSeparatorSwap(power, hours, price, separator, outcome);
  CheckNegatedPower(power, hours, price, separator, outcome);
}

}  // namespace voltessa::fuzz
