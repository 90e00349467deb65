// The --batch job on the fastest conversions a library offers, and not
// exact: the yardstick for speed that bench/batch compares voltessa-calc
// against beside the plain C one. fast_float reads the price straight to
// a double (not through extended), std::from_chars the whole numbers, the
// arithmetic is double throughout, and std::to_chars gives 10 significant
// digits, laid out in the general number format. It writes the same lines
// as voltessa-calc for ordinary input and knows none of its escapes, its
// hexadecimal whole numbers or its rounding through 18 digits.
#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string out;

// 10 significant digits in the general format, from "d.dddddddddde±XX".
void General(double value) {
  if (value == 0) {
    out += '0';
    return;
  }
  if (value < 0) {
    out += '-';
    value = -value;
  }
  char sci[32];
  const char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 9).ptr;
  char digits[10];
  int n = 0;
  digits[n++] = sci[0];
  const char* p = sci + 2;
  while (*p != 'e') digits[n++] = *p++;
  int exponent = 0;
  std::from_chars(p + 2, end, exponent);
  if (p[1] == '-') exponent = -exponent;
  const int e = exponent + 1;  // value = 0.d1d2… × 10^e
  while (n > 1 && digits[n - 1] == '0') --n;
  if (e > 10 || e < -3) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits + 1, n - 1);
    }
    out += 'E';
    const int x = e - 1;
    if (x < 0) out += '-';
    const int a = x < 0 ? -x : x;
    if (a < 10) out += '0';
    char text[8];
    out.append(text, std::to_chars(text, text + 8, a).ptr);
  } else if (e <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e), '0');
    out.append(digits, n);
  } else {
    for (int i = 0; i < e; ++i) out += i < n ? digits[i] : '0';
    if (n > e) {
      out += '.';
      out.append(digits + e, n - e);
    }
  }
}

bool Whole(std::string_view text, int& value) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

void Quote(std::string_view field, const char* rest) {
  out += "error\t'";
  out += field;
  out += rest;
}

void Answer(std::string_view line) {
  std::string_view f[3];
  int count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t tab = line.find('\t', start);
    if (count < 3) f[count] = line.substr(start, tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != 2) {
    out += "invalid\texpected 3 tab-separated fields, found " + std::to_string(count + 1) + "\n";
    return;
  }
  if (f[0].empty() || f[1].empty() || f[2].empty()) return void(out += "empty\t输入格式有误.\n");
  int power = 0, hours = 0;
  if (!Whole(f[0], power)) return Quote(f[0], "' is not a valid integer value.\n");
  if (!Whole(f[1], hours)) return Quote(f[1], "' is not a valid integer value.\n");
  double price = 0;
  const auto r = fast_float::from_chars(f[2].data(), f[2].data() + f[2].size(), price);
  if (r.ec != std::errc() || r.ptr != f[2].data() + f[2].size()) {
    return Quote(f[2], "' is not a valid floating point value.\n");
  }
  const double daily = power / 1000.0 * price * hours;
  if (std::isinf(price) || std::isinf(daily)) return void(out += "error\tFloating point overflow.\n");
  out += "ok\t每日耗电花费金额：";
  General(daily);
  out += "元\t每月耗电花费金额：";
  General(daily * 31);
  out += "元 (按31天计算，共计使用";
  General(hours * 31.0);
  out += "小时)\t每年耗电花费金额：";
  General(daily * 365);
  out += "元 (按365天计算，共计使用";
  General(hours * 365.0);
  out += "小时)\n";
}

}  // namespace

int main() {
  std::string in, pending;
  char chunk[1 << 16];
  ssize_t n;
  while ((n = read(0, chunk, sizeof chunk)) > 0) {
    pending.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0, end;
    while ((end = pending.find('\n', start)) != std::string::npos) {
      Answer(std::string_view(pending).substr(start, end - start));
      start = end + 1;
    }
    pending.erase(0, start);
    if (out.size() > (1 << 16)) {
      if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return 74;
      out.clear();
    }
  }
  if (!pending.empty()) Answer(pending);
  return std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) ? 74 : 0;
}
