// icu::Locale for the web build: an ICU locale id ("sr_Latn_RS") and its
// language. See utypes.h.
#pragma once

#include <string>

#include "unicode/utypes.h"

namespace icu {

class Locale {
 public:
  explicit Locale(const char* id) : id_(id) {}
  // In lower case, as ICU canonicalizes it ("DE_de" and "de-DE" are German).
  const char* getLanguage() const {
    language_ = id_.substr(0, id_.find_first_of("_-"));
    for (char& c : language_) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return language_.c_str();
  }
  // The id as a BCP 47 tag: "sr_Latn_RS" -> "sr-Latn-RS".
  std::string Tag() const {
    std::string tag = id_;
    for (char& c : tag) c = c == '_' ? '-' : c;
    return tag;
  }

 private:
  std::string id_;
  mutable std::string language_;
};

}  // namespace icu
