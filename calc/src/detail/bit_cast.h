// The bits of one trivially copyable type as another of the same size, in
// a constant expression: std::bit_cast where the standard library has it,
// otherwise the compiler's builtin, which is what the libraries define it
// as (emscripten 3.1.6's libc++ has no std::bit_cast).
#pragma once

#include <type_traits>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace voltessa::detail {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
           std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace voltessa::detail
