// The properties the fuzz target checks. Each one holds for every input;
// a violation prints what was seen and aborts, which the fuzzer records.
#pragma once

#include <string>
#include <string_view>

#include "voltessa/extended.h"

namespace voltessa::fuzz {

// Aborts with `what` and `detail` (UTF-16, printed as UTF-8) unless `ok`.
void Require(bool ok, const char* what, std::u16string_view detail = {});

// A separator that cannot be mistaken for another part of a number, so
// that texts can be rearranged around it (signs, spaces, exponents).
bool IsPlainSeparator(char16_t separator);

bool SameBits(Extended a, Extended b);

// No unit of the text above U+007F: its UTF-8 bytes are the same characters.
bool IsAscii(std::u16string_view text);

void CheckIntFromText(std::u16string_view text);
void CheckFloatFromText(std::u16string_view text, char16_t separator);
void CheckGeneralText(Extended value, int precision, int digits, char16_t separator);
// CalculateCosts against a model built from the conversions it uses.
void CheckCalculateCosts(std::u16string_view power, std::u16string_view hours,
                         std::u16string_view price, char16_t separator);
// CalculateCosts against properties the model cannot share a fault with:
// all lines or none, a swapped separator, a negated power, and the month
// and year amounts as the day's times 31 and 365.
void CheckCostProperties(std::u16string_view power, std::u16string_view hours,
                         std::u16string_view price, char16_t separator);

}  // namespace voltessa::fuzz
