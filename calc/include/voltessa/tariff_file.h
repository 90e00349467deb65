// Tariff files: TOML (https://toml.io/en/v1.0.0), read by toml++.
//
//   name = "浙江省居民生活用电（峰谷）"
//   source = "where the figures come from"      # required
//   date = "2024-06"                             # required: of the source
//   note = "以当地电网公布为准"                  # optional, shown
//   span = "year"                                # "year" or "month": what the bounds count
//   start_month = 1                              # optional: a tier year's first month
//   bounds = [2760, 4800]                        # 度 where tiers 1, 2, ... end
//   periods = ["峰", "谷"]                       # optional: 2 to 4 time-of-use periods
//   period_hours = ["08:00-22:00", "22:00-08:00"]  # optional, shown
//   prices = [[0.568, 0.288], [0.618, 0.338], [0.868, 0.588]]  # 元/度, [tier][period]
//
// Without periods, prices is one number per tier: prices = [0.538, 0.588, 0.838].
// Numbers are read from the file's own digits, exactly (not through a
// double): plain decimals only, no sign or exponent. Every other key is a
// fault, so that a misspelt key is not silently ignored.
//
// A fault gives one message naming the file, the line and the fault:
//   ReadTariff("span = \"week\"\n", "x.toml") ->
//       "x.toml:1: span must be \"year\" or \"month\", not \"week\""
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "voltessa/tariff.h"

namespace voltessa {

// The tariff, or the message of the first fault. `text` is the file's
// UTF-8 content, `file_name` what the message calls it.
std::variant<Tariff, std::string> ReadTariff(std::string_view text, std::string_view file_name);

}  // namespace voltessa
