// The locale environments and the decimal separator each must give, shared
// by the tests of the core, of voltessa-calc and of the window, so that the
// two programs are held to one table. Apart from C.UTF-8, none of these
// locales is generated on a plain Debian system, and none needs to be.
#pragma once

#include <string>
#include <vector>

namespace voltessa::testing {

struct SeparatorCase {
  const char* name;
  // NAME=value, or NAME= for a variable that is set but empty; the three
  // variables not named are unset.
  std::vector<std::string> environment;
  char16_t separator;
};

inline const std::vector<SeparatorCase>& SeparatorCases() {
  static const std::vector<SeparatorCase> cases = {
      {"nothing_set", {}, u'.'},
      {"german", {"LC_ALL=de_DE.UTF-8"}, u','},
      {"persian_non_ascii", {"LC_ALL=fa_IR.UTF-8"}, u'\u066B'},
      {"swiss_german", {"LC_ALL=de_CH.UTF-8"}, u'.'},
      {"english", {"LC_ALL=en_US.UTF-8"}, u'.'},
      // Kashmiri is written in Arabic script, unless the modifier says
      // Devanagari.
      {"kashmiri", {"LC_ALL=ks_IN.UTF-8"}, u'\u066B'},
      {"kashmiri_devanagari_modifier", {"LC_ALL=ks_IN.UTF-8@devanagari"}, u'.'},
      {"lang_only", {"LANG=fr_FR.UTF-8"}, u','},
      {"numeric_outranks_lang", {"LANG=C", "LC_NUMERIC=de_DE.UTF-8"}, u','},
      {"all_outranks_numeric", {"LC_ALL=C", "LC_NUMERIC=de_DE.UTF-8"}, u'.'},
      {"empty_counts_as_unset", {"LC_ALL=", "LC_NUMERIC=", "LANG=de_DE.UTF-8"}, u','},
      {"c_utf8", {"LC_ALL=C.UTF-8", "LANG=de_DE.UTF-8"}, u'.'},
      {"posix", {"LC_ALL=POSIX"}, u'.'},
      {"unknown_locale", {"LC_ALL=xx_NOWHERE.UTF-8"}, u'.'},
      // Names as ICU reads them: a part that is no locale's is passed
      // over for the language, in whatever case or with dashes.
      {"bytes_not_utf8", {"LANG=de_DE\xFF.UTF-8"}, u','},
      {"bytes_not_utf8_language", {"LANG=d\xFF" "e_DE.UTF-8"}, u'.'},
      {"upper_case_language", {"LC_ALL=DE_de"}, u','},
      {"dashes", {"LC_ALL=de-DE"}, u','},
  };
  return cases;
}

}  // namespace voltessa::testing
