#include "voltessa/decimal_separator.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;  // controls
  if (c >= 0xD800 && c < 0xE000) return false;               // surrogates
  if (c >= u'0' && c <= u'9') return false;
  return c != u'+' && c != u'-' && c != u'e' && c != u'E' && c != u' ';
}

std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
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
