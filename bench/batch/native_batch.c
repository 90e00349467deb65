/* The --batch job written the usual way, in plain C on the C library: the
 * yardstick that bench/batch compares voltessa-calc against. Reads
 * POWER<TAB>HOURS<TAB>PRICE lines, reads the whole numbers with strtol and
 * the price with strtold, computes in long double (x87 on x86), takes 18
 * significant digits from "%.17Le" and applies the general number format
 * to them (10 significant digits, exponent of at least two digits). It
 * writes the same result lines for ordinary input; it knows none of the
 * escapes, the hexadecimal whole numbers or the exactness of voltessa-calc,
 * and is no replacement for it. */
#define _GNU_SOURCE
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The general format of value with 10 significant digits, into out. */
static void general(long double value, char* out) {
  char sci[64];
  char digits[20];
  int n = 0;
  if (value == 0) { strcpy(out, "0"); return; }
  if (value < 0) { *out++ = '-'; value = -value; }
  snprintf(sci, sizeof sci, "%.17Le", value); /* d.ddddddddddddddddde+XX */
  digits[n++] = sci[0];
  for (const char* p = sci + 2; *p != 'e'; ++p) digits[n++] = *p;
  int e = atoi(strchr(sci, 'e') + 1) + 1; /* value = 0.d1d2... x 10^e */
  n = 10;
  if (digits[10] >= '5') { /* round on the next digit only */
    int i = 9;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) { digits[0] = '1'; n = 1; ++e; } else { ++digits[i]; }
  }
  while (n > 1 && digits[n - 1] == '0') --n;
  if (e > 10 || e < -3) {
    *out++ = digits[0];
    if (n > 1) { *out++ = '.'; memcpy(out, digits + 1, n - 1); out += n - 1; }
    int x = e - 1;
    out += sprintf(out, x < 0 ? "E-%02d" : "E%02d", x < 0 ? -x : x);
  } else if (e <= 0) {
    *out++ = '0'; *out++ = '.';
    for (int i = 0; i < -e; ++i) *out++ = '0';
    memcpy(out, digits, n); out += n;
  } else {
    for (int i = 0; i < e; ++i) *out++ = i < n ? digits[i] : '0';
    if (n > e) { *out++ = '.'; memcpy(out, digits + e, n - e); out += n - e; }
  }
  *out = '\0';
}

static int whole(const char* text, long* value) {
  char* end;
  errno = 0;
  *value = strtol(text, &end, 10);
  return end != text && *end == '\0' && errno == 0 && *value >= INT_MIN && *value <= INT_MAX;
}

int main(void) {
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length;
  char a[64], b[64], c[64], d[64], e[64];
  while ((length = getline(&line, &capacity, stdin)) >= 0) {
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    char* fields[3];
    int count = 0;
    for (char *p = line, *tab;; p = tab + 1) {
      tab = strchr(p, '\t');
      if (count < 3) fields[count] = p;
      ++count;
      if (!tab) break;
      *tab = '\0';
    }
    if (count != 3) {
      printf("invalid\texpected 3 tab-separated fields, found %d\n", count);
      continue;
    }
    if (!*fields[0] || !*fields[1] || !*fields[2]) { puts("empty\t输入格式有误."); continue; }
    long power, hours;
    if (!whole(fields[0], &power)) { printf("error\t'%s' is not a valid integer value.\n", fields[0]); continue; }
    if (!whole(fields[1], &hours)) { printf("error\t'%s' is not a valid integer value.\n", fields[1]); continue; }
    char* end;
    errno = 0;
    long double price_ld = strtold(fields[2], &end);
    if (end == fields[2] || *end != '\0' || (errno == ERANGE && isinf(price_ld))) {
      printf("error\t'%s' is not a valid floating point value.\n", fields[2]);
      continue;
    }
    double kilowatts = (double)power / 1000, price = (double)price_ld;
    double daily = (double)((long double)kilowatts * price * (long double)hours);
    if (isinf(price) || isinf(daily)) { puts("error\tFloating point overflow."); continue; }
    general(daily, a);
    general(daily * 31.0L, b);
    general(hours * 31.0L, c);
    general(daily * 365.0L, d);
    general(hours * 365.0L, e);
    printf("ok\t每日耗电花费金额：%s元\t每月耗电花费金额：%s元 (按31天计算，共计使用%s小时)\t"
           "每年耗电花费金额：%s元 (按365天计算，共计使用%s小时)\n", a, b, c, d, e);
  }
  free(line);
  return ferror(stdout) || fflush(stdout) ? 74 : 0;
}
