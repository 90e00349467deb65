// icu::DecimalFormatSymbols for the web build: the decimal separator as
// Intl.NumberFormat writes it, and the locale Intl resolves the tag to
// (its language only, which is what the core compares). See utypes.h.
#pragma once

#include <string>

#include "unicode/locid.h"
#include "unicode/utypes.h"

namespace icu {

class UnicodeString {
 public:
  UnicodeString() = default;
  explicit UnicodeString(std::u16string units) : units_(std::move(units)) {}
  int length() const { return static_cast<int>(units_.size()); }
  char16_t charAt(int i) const { return units_[static_cast<std::size_t>(i)]; }

 private:
  std::u16string units_;
};

class DecimalFormatSymbols {
 public:
  enum ENumberFormatSymbol { kDecimalSeparatorSymbol };

  DecimalFormatSymbols(const Locale& locale, UErrorCode& status) : valid_("") {
    // A tag Intl refuses ("de-DE\xFF") loses its last subtag until one is
    // taken ("de"), as ICU falls back from a locale it has no data for.
    std::string tag = locale.Tag();
    char16_t point[8];
    int length;
    while ((length = voltessa_intl_decimal_separator(tag.c_str(), point, 8)) < 0) {
      const auto dash = tag.rfind('-');
      if (dash == std::string::npos) {
        status = U_ILLEGAL_ARGUMENT_ERROR;
        return;
      }
      tag.resize(dash);
    }
    separator_ = UnicodeString(std::u16string(point, static_cast<std::size_t>(length)));
    char language[16];
    voltessa_intl_resolved_language(tag.c_str(), language, sizeof language);
    valid_ = Locale(language);
  }
  Locale getLocale(ULocDataLocaleType, UErrorCode&) const { return valid_; }
  const UnicodeString& getConstSymbol(ENumberFormatSymbol) const { return separator_; }

 private:
  UnicodeString separator_;
  Locale valid_;
};

}  // namespace icu
