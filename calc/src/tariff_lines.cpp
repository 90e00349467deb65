// The appliance's figures as lines of text, shared by every front end.
#include <string>

#include "voltessa/tariff.h"

namespace voltessa {
namespace {

std::string TierName(std::size_t tier) {
  static const char* const kNames[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return std::string("第") + (tier < 10 ? kNames[tier] : std::to_string(tier + 1)) + "档";
}

// "第一档160度，第二档2040度" : the tiers the appliance's 度 reach.
std::string Tiers(const ExtraCost& extra, char16_t separator) {
  std::string text;
  for (std::size_t tier = 0; tier < extra.tier_kwh.size(); ++tier) {
    if (extra.tier_kwh[tier].Sign() == 0) continue;
    if (!text.empty()) text += "，";
    text += TierName(tier) + extra.tier_kwh[tier].ToShort(2, separator) + "度";
  }
  return text.empty() ? "不用电" : text;
}

}  // namespace

std::vector<std::string> ApplianceBillLines(const Tariff& tariff, const ApplianceBill& bill,
                                            char16_t separator) {
  const std::string month_label =
      bill.calendar_month ? std::to_string(bill.calendar_month) + "月" : "每月";
  std::string month_note;
  if (tariff.span == TierSpan::kMonth) {
    month_note = "按月分档";
  } else if (bill.calendar_month) {
    month_note = "阶梯年度自" + std::to_string(tariff.start_month) + "月起，全年用电均摊到各月";
  } else {
    month_note = "全年的十二分之一";
  }
  return {
      "每日用电：" + bill.day_kwh.ToShort(2, separator) + "度",
      month_label + "用电：" + bill.month.kwh.ToShort(2, separator) + "度 (按365/12天计算)",
      "每年用电：" + bill.year.kwh.ToShort(2, separator) + "度 (按365天计算)",
      month_label + "多付电费：" + bill.month.cost.ToFixed(2, separator) + "元 (" + month_note +
          "；" + Tiers(bill.month, separator) + ")",
      "每年多付电费：" + bill.year.cost.ToFixed(2, separator) + "元 (" + Tiers(bill.year, separator) +
          ")",
      "多付电费＝用这台电器时的电费减去不用时的电费；元按分、度按两位小数四舍五入。以当地电网公布为准。"};
}

}  // namespace voltessa
