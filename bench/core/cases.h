// The inputs the core benchmark times: the field defaults, a long typed
// price, and a megabyte pasted into the price field with and without a
// decimal separator.
#pragma once

#include <string>
#include <vector>

namespace voltessa::bench {

struct Case {
  std::string name;  // "defaults", "price40", ...
  std::u16string power, hours, price;
};

const std::vector<Case>& BenchmarkCases();

}  // namespace voltessa::bench
