// A JSON string literal for a UTF-16 text, for the helpers that hand the
// C++ tables to the node tests.
#pragma once

#include <cstdio>
#include <string>

#include "voltessa/utf.h"

namespace voltessa::web {

inline std::string Json(std::u16string_view text) {
  std::string out = "\"";
  for (const unsigned char c : ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace voltessa::web
