// The cost calculation as it is usually written on the C library: strtol
// for the whole numbers, strtold and long double for the price, snprintf
// "%.10Lg" for the five numbers. A yardstick for CalculateCosts, not a
// replacement: its number texts and accepted inputs differ in details
// ("1e-05" for "1E-05", leading tabs accepted, and so on). It fails the
// same way, with EConvertError and EOverflow, so that both pipelines do
// comparable work on every input.
#pragma once

#include <string_view>

#include "voltessa/cost.h"

namespace voltessa::bench {

CostResult NativeCalculateCosts(std::u16string_view power_text,
                                std::u16string_view hours_text,
                                std::u16string_view price_text);

}  // namespace voltessa::bench
