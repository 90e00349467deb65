// The answer of a web entry point, in the buffer the page reads: a kind
// letter, then UTF-8 texts separated by '\0'.
//   Reply(out, 'l', {"a", "b"}) -> out == "la\0b", returns out.c_str()
#pragma once

#include <string>
#include <vector>

inline const char* Reply(std::string& out, char kind, const std::vector<std::string>& texts) {
  out.assign(1, kind);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.push_back('\0');
    out += texts[i];
  }
  return out.c_str();
}
