#include "voltessa/decimal_separator.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "detail/system_locale.h"

namespace voltessa {
namespace {

// "ll_CC.codeset@modifier" as an ICU locale id "ll_Ssss_CC": the codeset
// says nothing about numbers, a script modifier does (sr_RS@latin writes
// Latin, sr_RS Cyrillic). Other modifiers (@euro) do not touch numbers.
std::string IcuLocaleId(std::string_view posix_name) {
  const auto at = posix_name.find('@');
  const std::string_view modifier =
      at == std::string_view::npos ? std::string_view{} : posix_name.substr(at + 1);
  std::string_view base = posix_name.substr(0, std::min(at, posix_name.find('.')));
  const char* script = modifier == "latin"        ? "Latn"
                       : modifier == "cyrillic"   ? "Cyrl"
                       : modifier == "devanagari" ? "Deva"
                                                  : nullptr;
  const auto underscore = base.find('_');
  std::string id(base.substr(0, underscore));
  if (script) id.append("_").append(script);
  if (underscore != std::string_view::npos) id.append(base.substr(underscore));
  return id;
}

bool IsPosixLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

bool IsUsableDecimalSeparator(char16_t c) noexcept {
  if (c >= u'0' && c <= u'9') return false;
  if (c == u'+' || c == u'-' || c == u'e' || c == u'E') return false;
  // What cannot be seen, or breaks a line, by ICU's character data rather
  // than a list of our own. White_Space is every space (U+00A0, U+3000),
  // the line and paragraph separators and the spacing controls; the other
  // controls, the format characters (U+202E, and U+FFF9, which Unicode
  // does not call ignorable) and surrogates go by their category;
  // noncharacters (U+FDD0, U+FFFF) by their property; and what Unicode
  // says to draw as nothing (U+200B, U+FEFF, the Hangul fillers, variation
  // selectors) is default-ignorable.
  const auto category = static_cast<UCharCategory>(u_charType(c));
  if (category == U_CONTROL_CHAR || category == U_FORMAT_CHAR || category == U_SURROGATE) {
    return false;
  }
  return !u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) &&
         !u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) &&
         !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return detail::SystemLocaleName();
}

char16_t DecimalSeparatorForLocale(std::string_view posix_name) {
  if (IsPosixLocale(posix_name)) return kDefaultDecimalSeparator;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(IcuLocaleId(posix_name).c_str());
  // The symbols of the locale's default numbering system: fa_IR writes
  // Persian digits with U+066B, exactly as its users expect.
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return kDefaultDecimalSeparator;
  // For a language it has no data for, ICU falls back to its default
  // locale, which depends on what the process saw first; the rule wants
  // CLDR's root then, whose separator is ".".
  const icu::Locale valid = symbols.getLocale(ULOC_VALID_LOCALE, status);
  if (U_FAILURE(status) || std::strcmp(valid.getLanguage(), locale.getLanguage()) != 0) {
    return kDefaultDecimalSeparator;
  }
  const icu::UnicodeString& point =
      symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
  if (point.length() != 1 || !IsUsableDecimalSeparator(point.charAt(0))) {
    return kDefaultDecimalSeparator;
  }
  return point.charAt(0);
}

char16_t LocaleDecimalSeparator() {
  return DecimalSeparatorForLocale(NumericLocaleName());
}

}  // namespace voltessa
