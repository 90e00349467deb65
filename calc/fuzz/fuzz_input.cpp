#include "fuzz_input.h"

namespace voltessa::fuzz {
namespace {

// Separators a locale may really have, and a few hostile ones.
constexpr char16_t kWideSeparators[8] = {
    u'\u066B',  // Arabic decimal separator
    u'\u00B7',  // middle dot
    u'\uFF0E',  // full-width full stop
    u'\u3002',  // ideographic full stop
    char16_t{0xD800},  // an unpaired surrogate
    u'\uFFFF',
    u'\u00A0',  // no-break space, which is not a space here
    u',',
};

// The x87 unit rejects unnormal and pseudo encodings (exponent nonzero
// with the integer bit clear, or zero with it set); they are not values
// the calculation can produce, so the integer bit is set from the exponent.
Extended Canonical(const std::uint8_t* b) {
  const std::uint16_t sign_exponent = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
  std::uint64_t significand = 0;
  for (int i = 2; i < 10; ++i) significand = significand << 8 | b[i];
  const std::uint16_t exponent = sign_exponent & 0x7FFF;
  const std::uint64_t integer_bit = 1ull << 63;
  significand = exponent == 0 ? significand & ~integer_bit : significand | integer_bit;
  return Extended::FromBits(sign_exponent & 0x8000, exponent, significand);
}

}  // namespace

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input;
  std::size_t at = 0;
  if (at < size) {
    const std::uint8_t b = data[at++];
    input.separator = b < 0x80 ? char16_t{b} : kWideSeparators[b & 7];
  }
  for (int text = 0; text < 3 && at < size; ++text) {
    while (at < size && data[at] != '\n') {
      const std::uint8_t b = data[at++];
      if (b != 0xFF) {
        input.texts[text] += char16_t{b};
      } else if (at + 2 <= size) {
        input.texts[text] += static_cast<char16_t>(data[at] << 8 | data[at + 1]);
        at += 2;
      } else {
        at = size;
      }
    }
    if (at < size) ++at;  // the "\n"
  }
  if (size - at >= 12) {
    input.format = FuzzInput::Format{static_cast<std::int8_t>(data[at]),
                                     static_cast<std::int8_t>(data[at + 1]),
                                     Canonical(data + at + 2)};
  }
  return input;
}

}  // namespace voltessa::fuzz
