// The calculation's reference cases: the field defaults, three more whole
// results, and the outcomes at the edges. One table for the core, the
// command-line and the window tests; each suite checks what is its own
// (result lines, exit codes and streams, message boxes).
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace voltessa::cases {

enum class Outcome {
  Lines,         // the three lines
  EmptyInput,    // the notice "输入格式有误."
  ConvertError,  // EConvertError, shown as `shown`
  Overflow,      // EOverflow, shown as `shown`
};

struct ReferenceCase {
  const char* name;  // a test-name-safe label
  std::u16string power, hours, price;
  Outcome outcome;
  std::array<std::u16string, 3> lines;  // for Outcome::Lines
  std::u16string shown;  // the message as its box shows it, full stop included
};

// Test output names a case by its label.
inline void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// The three lines from their five numbers, as the calculation writes them.
inline std::array<std::u16string, 3> CostLines(std::u16string_view day, std::u16string_view month,
                                               std::u16string_view month_hours,
                                               std::u16string_view year,
                                               std::u16string_view year_hours) {
  std::array<std::u16string, 3> lines;
  lines[0].append(u"每日耗电花费金额：").append(day).append(u"元");
  lines[1].append(u"每月耗电花费金额：").append(month).append(u"元 (按31天计算，共计使用")
      .append(month_hours).append(u"小时)");
  lines[2].append(u"每年耗电花费金额：").append(year).append(u"元 (按365天计算，共计使用")
      .append(year_hours).append(u"小时)");
  return lines;
}

inline const std::vector<ReferenceCase>& ReferenceCases() {
  using enum Outcome;
  static const std::vector<ReferenceCase> cases = [] {
    const auto defaults = CostLines(u"5", u"155", u"310", u"1825", u"3650");
    const auto zero = CostLines(u"0", u"0", u"310", u"0", u"3650");
    const auto lines = [](const char* name, std::u16string power, std::u16string hours,
                          std::u16string price, std::array<std::u16string, 3> result) {
      return ReferenceCase{name, power, hours, price, Lines, result, {}};
    };
    const auto fails = [](const char* name, std::u16string power, std::u16string hours,
                          std::u16string price, Outcome outcome, std::u16string shown) {
      return ReferenceCase{name, power, hours, price, outcome, {}, shown};
    };
    return std::vector<ReferenceCase>{
        lines("defaults", u"1000", u"10", u"0.5", defaults),
        lines("sixty_watts", u"60", u"24", u"0.6",
              CostLines(u"0.864", u"26.784", u"744", u"315.36", u"8760")),
        lines("one_watt", u"1", u"1", u"0.01",
              CostLines(u"1E-05", u"0.00031", u"31", u"0.00365", u"365")),
        lines("no_power", u"0", u"10", u"0.5", zero),
        lines("leading_spaces", u"  1000", u"10", u"0.5", defaults),
        lines("largest_power", u"2147483647", u"10", u"0.5",
              CostLines(u"10737418.23", u"332859965.3", u"310", u"3919157656", u"3650")),
        lines("spaced_price", u"1000", u"10", u" 0.5 ", defaults),
        lines("lone_separator", u"1000", u"10", u".", zero),
        fails("power_and_hours_empty", u"", u"", u"0.5", EmptyInput, u"输入格式有误."),
        fails("trailing_space", u"1000 ", u"10", u"0.5", ConvertError,
              u"'1000 ' is not a valid integer value."),
        fails("fractional_power", u"1.5", u"10", u"0.5", ConvertError,
              u"'1.5' is not a valid integer value."),
        fails("power_too_large", u"2147483648", u"10", u"0.5", ConvertError,
              u"'2147483648' is not a valid integer value."),
        fails("fractional_hours", u"1000", u"1.5", u"0.5", ConvertError,
              u"'1.5' is not a valid integer value."),
        fails("two_separators", u"1000", u"10", u"0.5.1", ConvertError,
              u"'0.5.1' is not a valid floating point value."),
        fails("power_and_price_invalid", u"abc", u"10", u"xyz", ConvertError,
              u"'abc' is not a valid integer value."),
        fails("nines", u"1000", u"10", std::u16string(310, u'9'), Overflow,
              u"Floating point overflow."),
        // What shows as nothing or turns the text around is quoted by its
        // code point, so that the message never looks like one about 1000.
        // (Not at the start: a window's field drops a leading U+FEFF.)
        fails("byte_order_mark", u"10\uFEFF00", u"10", u"0.5", ConvertError,
              u"'10<U+FEFF>00' is not a valid integer value."),
        fails("right_to_left_override", u"1000", u"10", u"\u202E5.0", ConvertError,
              u"'<U+202E>5.0' is not a valid floating point value."),
        fails("no_break_space", u"1000", u"\u00A010", u"0.5", ConvertError,
              u"'<U+00A0>10' is not a valid integer value."),
    };
  }();
  return cases;
}

}  // namespace voltessa::cases
