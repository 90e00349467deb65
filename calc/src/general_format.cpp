// Writing a number in the general format: the shortest of fixed and
// scientific notation that shows `precision` significant digits.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "detail/extended_ops.h"
#include "detail/native.h"
#include "voltessa/number_text.h"
#include "voltessa/utf.h"

namespace voltessa {
namespace {

using detail::native::kPowersOfTen;

// Digits go into the text as blocks of this many bytes, whatever their
// count: a few moves instead of a call (see Out::Digits).
constexpr std::size_t kDigitBlock = 24;

// The significant digits after rounding to `precision`, trailing zeros
// dropped, and the decimal exponent E (value = 0.d1d2… × 10^E). Room for
// a block to be read from any digit.
struct Digits {
  std::array<char, 18 + kDigitBlock> buffer;
  std::size_t count;
  int exponent;
};

// How many of the `count` digits at `digits` are left without the zeros
// at their end; the first digit is never 0. Eight at a time, without a
// branch per digit: the zero bytes at the end of a word XOR "00000000"
// are its leading zero bits (on a big-endian host, its trailing ones).
std::size_t WithoutTrailingZeros(const char* digits, std::size_t count) {
  constexpr std::uint64_t kZeros = 0x3030303030303030ull;
  while (count > 8) {
    std::uint64_t x;
    std::memcpy(&x, digits + count - 8, 8);
    x ^= kZeros;
    if (x == 0) {
      count -= 8;
      continue;
    }
    const int zero_bits =
        std::endian::native == std::endian::little ? std::countl_zero(x) : std::countr_zero(x);
    return count - static_cast<std::size_t>(zero_bits / 8);
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

// Rounding happens twice, as the format has always done: first exactly
// to 18 digits (ties to even), then to `precision` digits by the next
// digit alone, 5 or more rounding up. So a value just below 0.125, such
// as 0.12499999999999999999, first becomes 0.125000000000000000 and then,
// with precision 2, 0.13 — not the 0.12 a single rounding would give.
//
// The common magnitudes keep the 18 digits as one integer, where the
// second rounding is a division; the others as characters. The integer
// rounding is made once for each precision as a constant, so that its
// divisions by powers of ten become multiplications.
template <int precision>
Digits RoundedInteger(detail::native::Decimal18Integer d18) {
  Digits d;
  std::uint64_t digits = d18.digits;
  d.exponent = d18.exponent;
  if constexpr (precision < 18) {
    const std::uint64_t next = digits / kPowersOfTen[17 - precision] % 10;
    digits /= kPowersOfTen[18 - precision];
    if (next >= 5 && ++digits == kPowersOfTen[precision]) {  // 99…9 became 10…0
      digits = kPowersOfTen[precision - 1];
      ++d.exponent;
    }
  }
  detail::native::WriteDigits(digits, precision, d.buffer.data());
  d.count = WithoutTrailingZeros(d.buffer.data(), precision);
  return d;
}

// RoundedInteger<p> for every precision p the format takes, by p.
constexpr auto kRoundedInteger = []<int... p>(std::integer_sequence<int, p...>) {
  return std::array{&RoundedInteger<kMinPrecision + p>...};
}(std::make_integer_sequence<int, kMaxPrecision - kMinPrecision + 1>());

// `precision` is within kMinPrecision..kMaxPrecision.
Digits RoundedDigits(Extended value, int precision) {
  if (const auto fast = detail::native::ToDecimal18Integer(value)) {
    return kRoundedInteger[precision - kMinPrecision](*fast);
  }
  const detail::Decimal18 d18 = detail::ToDecimal18(value);
  Digits d{{}, static_cast<std::size_t>(precision), d18.exponent};
  std::copy(d18.digits.begin(), d18.digits.end(), d.buffer.begin());
  // A carry out of the first digit leaves 1 × 10^(E+1): "10…0", whose
  // zeros go with the trailing ones below.
  if (precision < 18 && d.buffer[precision] >= '5' &&
      detail::IncrementDigits(d.buffer.data(), precision)) {
    ++d.exponent;
  }
  while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
  return d;
}

// A whole number of 1 to `precision` digits, or 0 for any other value.
// Its 18 digits are itself and zeros, so neither rounding changes it, and
// the fixed notation shows exactly its digits: the text is the integer.
// Hours and whole amounts take this way.
std::uint64_t SmallWhole(Extended value, int precision) {
  const long q = long{value.Exponent()} - Extended::kLowBitOffset;  // value = sig × 2^q
  if (q > 0 || q < -63 || !value.IsFinite() || value.Exponent() == 0) return 0;
  const std::uint64_t sig = value.Significand();
  if ((sig >> 63) == 0) return 0;  // not normal: left to the exact path
  const int shift = static_cast<int>(-q);
  if (shift > 0 && (sig & ((std::uint64_t{1} << shift) - 1)) != 0) return 0;
  const std::uint64_t whole = sig >> shift;
  return whole < kPowersOfTen[precision] ? whole : 0;
}

// A writer of one number's units at the caller's pointer, which has room
// for kMaxGeneralText of them. All but the separator is ASCII. The
// longest text is 28 units, and no block of digits begins past the 23rd
// unit, so that a whole block always lands inside the room.
template <class Char>
class Out {
 public:
  Out(Char* at, const Char* separator, std::size_t separator_size)
      : at_(at), separator_(separator), separator_size_(separator_size) {}
  void operator+=(char c) { *at_++ = static_cast<Char>(c); }
  void Separator() { at_ = std::copy_n(separator_, separator_size_, at_); }
  void Append(std::string_view ascii) { at_ = std::copy(ascii.begin(), ascii.end(), at_); }
  void Append(std::size_t count, char c) { at_ = std::fill_n(at_, count, static_cast<Char>(c)); }
  // `count` (at most 18) of the digits at `digits`, a block of which may
  // be read from there.
  void Digits(const char* digits, std::size_t count) {
    if constexpr (sizeof(Char) == 1) {
      std::memcpy(at_, digits, kDigitBlock);
      at_ += count;
    } else {
      at_ = std::copy_n(digits, count, at_);
    }
  }
  // Digits of v, exactly `count` (at most 19) of them.
  void Integer(std::uint64_t v, int count) {
    if constexpr (sizeof(Char) == 1) {
      detail::native::WriteDigits(v, count, at_);
      at_ += count;
    } else {
      char digits[20];
      detail::native::WriteDigits(v, count, digits);
      at_ = std::copy_n(digits, count, at_);
    }
  }
  Char* End() const { return at_; }

 private:
  Char* at_;
  const Char* separator_;
  std::size_t separator_size_;
};

template <class Char>
void AppendExponent(Out<Char>& out, int power, int min_digits) {
  if (power < 0) out += '-';  // never a "+"
  const auto magnitude = static_cast<std::uint64_t>(power < 0 ? -power : power);
  int n = 1;
  while (n < 5 && magnitude >= kPowersOfTen[n]) ++n;
  out.Append(static_cast<std::size_t>(std::max(0, min_digits - n)), '0');
  out.Integer(magnitude, n);
}

template <class Char>
void WriteGeneralText(Out<Char>& out, Extended value, int precision, int digits) {
  if (!value.IsFinite()) {
    if (value.IsNegative()) out += '-';
    out.Append(value.IsInf() ? "INF" : "NAN");
    return;
  }
  // Extended subnormals are written as zero, like zero itself of any sign.
  if (value.Exponent() == 0) {
    out += '0';
    return;
  }
  if (value.IsNegative()) out += '-';
  if (const std::uint64_t whole = SmallWhole(value, precision)) {
    int count = 1;
    while (whole >= kPowersOfTen[count]) ++count;
    out.Integer(whole, count);
    return;
  }
  const Digits d = RoundedDigits(value, precision);
  const int e = d.exponent;
  const char* all = d.buffer.data();
  const std::size_t size = d.count;
  if (e > precision || e < -3) {
    out += all[0];
    if (size > 1) {
      out.Separator();
      out.Digits(all + 1, size - 1);
    }
    out += 'E';
    AppendExponent(out, e - 1, digits);
  } else if (e <= 0) {
    out += '0';
    out.Separator();
    out.Append(static_cast<std::size_t>(-e), '0');
    out.Digits(all, size);
  } else {
    const auto whole = static_cast<std::size_t>(e);
    out.Digits(all, std::min(size, whole));
    if (size < whole) out.Append(whole - size, '0');
    if (size > whole) {
      out.Separator();
      out.Digits(all + whole, size - whole);
    }
  }
}

template <class Char>
void AppendTo(std::basic_string<Char>& out, Extended value, int precision, int digits,
              char16_t decimal_separator) {
  const GeneralFormat format(precision, digits, decimal_separator);
  Char text[kMaxGeneralText];
  Char* end = nullptr;
  if constexpr (sizeof(Char) == 1) {
    end = format.WriteUtf8(value, text);
  } else {
    end = format.Write(value, text);
  }
  out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

GeneralFormat::GeneralFormat(int precision, int digits, char16_t decimal_separator) noexcept
    : precision_(std::clamp(precision, kMinPrecision, kMaxPrecision)),
      digits_(digits > kMaxExponentDigits ? 0 : digits),
      separator_(decimal_separator) {
  // A lone surrogate has no UTF-8 form: U+FFFD, as ToUtf8 writes it.
  const bool surrogate = decimal_separator >= 0xD800 && decimal_separator < 0xE000;
  const char* end = PutUtf8(separator_utf8_.data(), surrogate ? 0xFFFD : decimal_separator);
  separator_utf8_size_ = static_cast<std::size_t>(end - separator_utf8_.data());
}

char16_t* GeneralFormat::Write(Extended value, char16_t* out) const noexcept {
  Out<char16_t> text(out, &separator_, 1);
  WriteGeneralText(text, value, precision_, digits_);
  return text.End();
}

char* GeneralFormat::WriteUtf8(Extended value, char* out) const noexcept {
  Out<char> text(out, separator_utf8_.data(), separator_utf8_size_);
  WriteGeneralText(text, value, precision_, digits_);
  return text.End();
}

void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator) {
  AppendTo(out, value, precision, digits, decimal_separator);
}

void AppendGeneralTextUtf8(std::string& out, Extended value, int precision, int digits,
                           char16_t decimal_separator) {
  AppendTo(out, value, precision, digits, decimal_separator);
}

std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator) {
  std::u16string out;
  AppendGeneralText(out, value, precision, digits, decimal_separator);
  return out;
}

}  // namespace voltessa
