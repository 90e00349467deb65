// One tariff question as its front ends ask it, from typed texts: the
// appliance's watts, its hours a day and the household's use per tier
// span, the last two one figure per time-of-use period joined by "/".
// voltessa-calc, the window's 阶梯电价 page and the web page all answer
// through this, so that they show the same lines and the same messages.
//
//   AnswerTariff(zhejiang, u"1500", u"4/2", u"2600", 0, u'.').texts[4] ==
//       "每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)"
//   AnswerTariff(zhejiang, u"", u"4/2", u"2600", 0, u'.').kind == TariffAnswer::kEmpty
//   AnswerTariff(zhejiang, u"15x", u"4/2", u"2600", 0, u'.').texts[0] ==
//       "'15x' is not a valid power in watts (a plain number such as 1500)."
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "voltessa/tariff.h"

namespace voltessa {

// "4/2" -> {4, 2}: plain decimals (Exact::FromDecimal) joined by "/";
// nullopt when any is not one.
inline constexpr char16_t kFigureSeparator = u'/';
std::optional<std::vector<Exact>> ReadFigures(std::u16string_view text, char16_t separator);

struct TariffAnswer {
  enum Kind { kLines, kEmpty, kError };
  Kind kind = kEmpty;
  // UTF-8: the lines of ApplianceBillLines, the empty-field notice, or
  // one message ending in a full stop that quotes a field as typed (a
  // caller that prints it escapes its control characters).
  std::vector<std::string> texts;
};

TariffAnswer AnswerTariff(const Tariff& tariff, std::u16string_view power,
                          std::u16string_view hours, std::u16string_view use, int month,
                          char16_t separator);

// The 阶梯电价 page's question, as the window and the web page ask it:
// the tariff file's text as typed (UTF-8, named `tariff_name` in its
// messages), the first page's power and hours fields read by the first
// page's own rules (IntFromText), the hours in each period ("4/2"; empty
// for a tariff without periods: the first page's hours), which must add
// up to the first page's hours, and the household's use. Every message
// is as the error box shows it (MessageWithFullStop).
//
//   AnswerTariffPage(file, "电价方案", u"1500", u"6", u"4/1", u"2600", 0, u'.').texts[0] ==
//       "各时段小时数合计5，与第一页的每日使用时数6不符."
TariffAnswer AnswerTariffPage(std::string_view tariff_text, std::string_view tariff_name,
                              std::u16string_view power, std::u16string_view hours,
                              std::u16string_view split, std::u16string_view use, int month,
                              char16_t separator);

}  // namespace voltessa
