#include "voltessa/tariff_answer.h"

#include "voltessa/cost.h"
#include "voltessa/errors.h"
#include "voltessa/number_text.h"
#include "voltessa/tariff_file.h"
#include "voltessa/utf.h"

namespace voltessa {
namespace {

std::string Quoted(std::u16string_view field) {
  return "'" + ToUtf8(field) + "'";
}

TariffAnswer Error(std::string message) { return {TariffAnswer::kError, {std::move(message)}}; }

}  // namespace

std::optional<std::vector<Exact>> ReadFigures(std::u16string_view text, char16_t separator) {
  std::vector<Exact> out;
  for (;;) {
    const std::size_t slash = text.find(kFigureSeparator);
    const auto figure = Exact::FromDecimal(text.substr(0, slash), separator);
    if (!figure) return std::nullopt;
    out.push_back(*figure);
    if (slash == std::u16string_view::npos) return out;
    text.remove_prefix(slash + 1);
  }
}

TariffAnswer AnswerTariff(const Tariff& tariff, std::u16string_view power,
                          std::u16string_view hours, std::u16string_view use, int month,
                          char16_t separator) {
  if (power.empty() || hours.empty() || use.empty()) {
    return {TariffAnswer::kEmpty, {ToUtf8(kEmptyFieldNotice)}};
  }
  const auto watts = Exact::FromDecimal(power, separator);
  if (!watts) return Error(Quoted(power) + " is not a valid power in watts (a plain number such as 1500).");
  const auto day = ReadFigures(hours, separator);
  if (!day) {
    return Error(Quoted(hours) + " is not valid hours a day (a plain number, or one for each "
                                 "period joined by '/', such as 4/2).");
  }
  const auto usual = ReadFigures(use, separator);
  if (!usual) {
    return Error(Quoted(use) + " is not a valid use in 度 (a plain number, or one for each "
                               "period joined by '/', such as 1800/800).");
  }
  const auto bill = CostOfAppliance(tariff, {*usual}, {*watts, *day}, month);
  if (const auto* fault = std::get_if<std::string>(&bill)) return Error(*fault + ".");
  return {TariffAnswer::kLines, ApplianceBillLines(tariff, std::get<ApplianceBill>(bill), separator)};
}

TariffAnswer AnswerTariffPage(std::string_view tariff_text, std::string_view tariff_name,
                              std::u16string_view power, std::u16string_view hours,
                              std::u16string_view split, std::u16string_view use, int month,
                              char16_t separator) {
  if (power.empty() || hours.empty()) return {TariffAnswer::kEmpty, {ToUtf8(kEmptyFieldNotice)}};
  const auto watts = IntFromText(power);
  if (!watts) return Error(ToUtf8(MessageWithFullStop(u"'" + std::u16string(power) + std::u16string(kNotValidInteger))));
  const auto day = IntFromText(hours);
  if (!day) return Error(ToUtf8(MessageWithFullStop(u"'" + std::u16string(hours) + std::u16string(kNotValidInteger))));
  const auto parsed = ReadTariff(tariff_text, tariff_name);
  if (const auto* fault = std::get_if<std::string>(&parsed)) {
    return Error(ToUtf8(MessageWithFullStop(FromUtf8(*fault).value_or(u"?"))));
  }
  const Tariff& tariff = std::get<Tariff>(parsed);
  const std::u16string whole_day = FromUtf8(std::to_string(*day)).value();
  const std::u16string_view periods = split.empty() && tariff.periods.empty() ? whole_day : split;
  if (const auto figures = ReadFigures(periods, separator)) {
    Exact sum;
    for (const Exact& figure : *figures) sum += figure;
    if (sum != Exact(*day)) {
      return Error("各时段小时数合计" + sum.ToShort(2, separator) + "，与第一页的每日使用时数" +
                   std::to_string(*day) + "不符.");
    }
  }
  return AnswerTariff(tariff, FromUtf8(std::to_string(*watts)).value(), periods, use, month,
                      separator);
}

}  // namespace voltessa
