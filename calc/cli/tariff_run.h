// voltessa-calc with --tariff: what an appliance adds to the household's
// bill, for one case (the fields as arguments) or for --batch lines
// POWER<TAB>HOURS<TAB>USE, read and escaped as the plain batch's are.
//
//   voltessa-calc --tariff=tariffs/zhejiang.toml 1500 4/2 2600
//     -> 每日用电：9度
//        ...
//        每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)
//
// Exit status: 0 figures written, 1 a field is invalid or does not fit
// the tariff, 2 a field is empty, 65 the tariff file is not a valid
// tariff, 66 it cannot be read, 74 writing failed; --batch answers each
// line ("ok", "empty", "error", "invalid") and exits 0.
#pragma once

#include <cstdio>

#include "options.h"

namespace voltessa::cli {

int RunTariff(const Options& options, char16_t decimal_separator, std::FILE* out,
              std::FILE* err);

}  // namespace voltessa::cli
