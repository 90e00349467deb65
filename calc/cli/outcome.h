// One calculation as the command line reports it: the three result lines,
// the empty-field notice, or the failure message as the error box shows it.
//
//   Evaluate(u"1000", u"10", u"0.5", u'.')
//     -> {kLines, {"每日耗电花费金额：5元", "每月…", "每年…"}}
//   Evaluate(u"", u"10", u"0.5", u'.')    -> {kEmpty, {"输入格式有误."}}
//   Evaluate(u"1.5", u"10", u"0.5", u'.')
//     -> {kError, {"'1.5' is not a valid integer value."}}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltessa::cli {

struct Outcome {
  enum class Kind { kLines, kEmpty, kError };
  Kind kind;
  // UTF-8: three lines, or one message, its control characters shown as
  // AppendShown(..., Shown::kPlain) shows them.
  std::vector<std::string> texts;
};

Outcome Evaluate(std::u16string_view power, std::u16string_view hours,
                 std::u16string_view price, char16_t decimal_separator);

}  // namespace voltessa::cli
