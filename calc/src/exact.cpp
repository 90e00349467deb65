// Exact numbers as GMP rationals (mpq_t), one shared immutable value each.
#include "voltessa/exact.h"

#include <gmp.h>

#include <climits>

#include <string>
#include <utility>

#include "voltessa/utf.h"

namespace voltessa {

struct Exact::Value {
  Value() { mpq_init(q); }
  ~Value() { mpq_clear(q); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  mpq_t q;
};

struct ExactAccess {
  static const mpq_t& Q(const Exact& x) { return x.value_->q; }
  template <typename Fill>
  static Exact Make(Fill&& fill) {
    auto value = std::make_shared<Exact::Value>();
    fill(value->q);
    return Exact(std::move(value));
  }
};

namespace {

using Access = ExactAccess;

// A whole number into `z`, in full on every host: GMP takes a long, which
// is 32 bits on some (armhf, i386, mipsel).
void SetWhole(mpz_t z, long long value) {
  if (value >= LONG_MIN && value <= LONG_MAX) {
    mpz_set_si(z, static_cast<long>(value));
    return;
  }
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  mpz_import(z, 1, -1, sizeof magnitude, 0, 0, &magnitude);
  if (value < 0) mpz_neg(z, z);
}

// The separator as UTF-8, for the written form.
std::string SeparatorText(char16_t separator) {
  return ToUtf8(std::u16string_view(&separator, 1));
}

template <typename Char>
std::optional<Exact> ReadDecimal(std::basic_string_view<Char> text, char16_t separator) {
  std::string digits;
  std::size_t decimals = 0;
  bool seen_separator = false;
  for (const Char c : text) {
    if (c >= Char('0') && c <= Char('9')) {
      digits += static_cast<char>(c);
      if (seen_separator) ++decimals;
    } else if (static_cast<char16_t>(c) == separator && !seen_separator) {
      seen_separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  return Access::Make([&](mpq_t q) {
    mpz_set_str(mpq_numref(q), digits.c_str(), 10);
    mpz_ui_pow_ui(mpq_denref(q), 10, decimals);
    mpq_canonicalize(q);
  });
}

template <typename Op>
Exact Apply(const Exact& a, const Exact& b, Op op) {
  return Access::Make([&](mpq_t q) { op(q, Access::Q(a), Access::Q(b)); });
}

}  // namespace

Exact::Exact() : Exact(0LL) {}

Exact::Exact(long long value)
    : value_(Access::Make([value](mpq_t q) { SetWhole(mpq_numref(q), value); }).value_) {}

Exact Exact::Ratio(long long numerator, long long denominator) {
  return Access::Make([&](mpq_t q) {
    SetWhole(mpq_numref(q), numerator);
    SetWhole(mpq_denref(q), denominator);
    if (denominator < 0) mpq_neg(q, q);
    mpq_canonicalize(q);
  });
}

std::optional<Exact> Exact::FromDecimal(std::u16string_view text, char16_t separator) {
  return ReadDecimal(text, separator);
}
std::optional<Exact> Exact::FromDecimal(std::string_view ascii, char16_t separator) {
  return ReadDecimal(ascii, separator);
}

Exact operator+(const Exact& a, const Exact& b) { return Apply(a, b, mpq_add); }
Exact operator-(const Exact& a, const Exact& b) { return Apply(a, b, mpq_sub); }
Exact operator*(const Exact& a, const Exact& b) { return Apply(a, b, mpq_mul); }
Exact operator/(const Exact& a, const Exact& b) { return Apply(a, b, mpq_div); }

std::strong_ordering operator<=>(const Exact& a, const Exact& b) {
  const int c = mpq_cmp(Access::Q(a), Access::Q(b));
  return c < 0 ? std::strong_ordering::less
               : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}
bool operator==(const Exact& a, const Exact& b) { return mpq_equal(Access::Q(a), Access::Q(b)) != 0; }

int Exact::Sign() const { return mpq_sgn(value_->q); }

std::string Exact::ToFixed(int decimals, char16_t separator) const {
  // |x| * 10^decimals + 1/2, floored: the magnitude rounded half up.
  mpz_t scale, n;
  mpz_inits(scale, n, nullptr);
  mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(decimals));
  mpz_mul(n, mpq_numref(value_->q), scale);
  mpz_abs(n, n);
  mpz_mul_2exp(n, n, 1);
  mpz_add(n, n, mpq_denref(value_->q));
  mpz_mul_2exp(scale, mpq_denref(value_->q), 1);
  mpz_fdiv_q(n, n, scale);
  std::string digits(mpz_sizeinbase(n, 10) + 1, '\0');
  mpz_get_str(digits.data(), 10, n);
  digits.resize(digits.find('\0'));
  const bool negative = Sign() < 0 && mpz_sgn(n) != 0;
  mpz_clears(scale, n, nullptr);
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string text = negative ? "-" : "";
  text.append(digits, 0, digits.size() - places);
  if (places > 0) text += SeparatorText(separator) + digits.substr(digits.size() - places);
  return text;
}

std::string Exact::ToShort(int max_decimals, char16_t separator) const {
  std::string text = ToFixed(max_decimals, separator);
  const std::string sep = SeparatorText(separator);
  const std::size_t at = text.rfind(sep);
  const auto back = FromDecimal(std::u16string(*FromUtf8(text.substr(text[0] == '-'))), separator);
  if (!back || (text[0] == '-' ? Exact(0) - *back : *back) != *this || at == std::string::npos) {
    return text;
  }
  while (text.back() == '0') text.pop_back();
  if (text.size() == at + sep.size()) text.resize(at);
  return text;
}

std::string Exact::ToRatioText() const {
  char* raw = mpq_get_str(nullptr, 10, value_->q);
  std::string text(raw);
  void (*release)(void*, std::size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(raw, text.size() + 1);
  return text;
}

}  // namespace voltessa
