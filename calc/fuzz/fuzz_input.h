// How the fuzz target reads its bytes. Mostly plain text, so that seeds
// are readable and mutations stay near real input:
//
//   byte 0        the decimal separator: an ASCII byte is itself; a byte
//                 of 0x80 and above picks one of a few non-ASCII ones
//   then          POWER "\n" HOURS "\n" PRICE "\n" TAIL; within the three
//                 texts every byte is the code unit of the same value,
//                 except 0xFF, which takes the next two bytes as one code
//                 unit (big-endian), for "\n", non-Latin-1 characters and
//                 unpaired surrogates
//   TAIL          raw: a precision byte, a digits byte and ten bytes of an
//                 extended number (sign and exponent, then significand)
//
//   ".1000\n10\n0.5"  ->  separator '.', texts "1000", "10", "0.5", no tail
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "voltessa/extended.h"

namespace voltessa::fuzz {

struct FuzzInput {
  char16_t separator = u'.';
  std::u16string texts[3];
  struct Format {
    int precision;  // any value: the function clamps it
    int digits;
    Extended value;  // always a canonical encoding (see fuzz_input.cpp)
  };
  std::optional<Format> format;
};

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace voltessa::fuzz
