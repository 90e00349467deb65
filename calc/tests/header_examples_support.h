// What the generated header-examples test needs beyond the headers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "test_support.h"

namespace voltessa {

// "A throws E(m)": `run` throws an E whose message is `message`.
template <typename E, typename F>
bool ThrowsWithMessage(F run, std::u16string_view message) {
  try {
    run();
  } catch (const E& e) {
    return e.Message() == message;
  }
  return false;
}

}  // namespace voltessa
