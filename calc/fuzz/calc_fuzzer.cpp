// libFuzzer entry point over the calculation core: the three number
// conversions and CalculateCosts, with the properties in checks.h.
#include <cstddef>
#include <cstdint>

#include "checks.h"
#include "fuzz_input.h"
#include "voltessa/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voltessa;
  using namespace voltessa::fuzz;
  const FuzzInput in = DecodeFuzzInput(data, size);
  for (const auto& text : in.texts) {
    CheckIntFromText(text);
    CheckFloatFromText(text, in.separator);
  }
  if (const auto price = FloatFromText(in.texts[2], in.separator)) {
    CheckGeneralText(*price, 10, 2, in.separator);
  }
  if (in.format) {
    CheckGeneralText(in.format->value, in.format->precision, in.format->digits,
                     in.separator);
  }
  CheckCalculateCosts(in.texts[0], in.texts[1], in.texts[2], in.separator);
  CheckCostProperties(in.texts[0], in.texts[1], in.texts[2], in.separator);
  return 0;
}
