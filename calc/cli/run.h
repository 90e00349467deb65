// The two ways voltessa-calc runs. Each returns the exit status.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace voltessa::cli {

// One calculation: the three lines on `out`, or the notice or failure
// message on `err`.
int RunSingle(const std::array<std::u16string, 3>& fields,
              char16_t decimal_separator, std::FILE* out, std::FILE* err);

// The --batch loop over the lines of `in_fd`, one result line each on `out`:
//   "1000\t10\t0.5" -> "ok\t每日耗电花费金额：5元\t每月…\t每年…"
//   "\t10\t0.5"     -> "empty\t输入格式有误."
//   "1.5\t10\t0.5"  -> "error\t'1.5' is not a valid integer value."
//   "1000\t10"      -> "invalid\texpected 3 tab-separated fields, found 2"
int RunBatch(int in_fd, std::FILE* out, std::FILE* err,
             char16_t decimal_separator);

}  // namespace voltessa::cli
