// Writes the tables behind the Windows build's ICU stand-in (nls_locale.cpp)
// from the host's ICU, the same ICU and CLDR data as the Linux build's:
//   g++ -std=c++20 make_locale_tables.cpp $(pkg-config --cflags --libs icu-i18n) &&
//   ./a.out unicode_table.inc separator_table.inc
// unicode_table.inc: the character properties the separator rule asks of
// a UTF-16 unit and the messages' quoting asks of a code point
// (IsShownByCodePoint, errors.cpp), as runs over all code points. separator_table.inc: the decimal separator
// and the valid language of each locale ICU has data for, under its id and
// its id without the script (sr_Latn_RS and sr_RS, as ICU resolves each),
// as BCP 47 tags, sorted. The core's tests check both against ICU.
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

void WriteUnicodeTable(std::FILE* out) {
  std::fprintf(out, "// Made by make_locale_tables.cpp from ICU %s (Unicode %s): do not edit.\n",
               U_ICU_VERSION, U_UNICODE_VERSION);
  std::fprintf(out, "// {first code point of a run, its properties (Flags)}\n");
  int last = -1;
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    const int category = u_charType(c);
    const int flags = (category == U_CONTROL_CHAR ? 1 : 0) | (category == U_FORMAT_CHAR ? 2 : 0) |
                      (category == U_SURROGATE ? 4 : 0) |
                      (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ? 8 : 0) |
                      (u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) ? 16 : 0) |
                      (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) ? 32 : 0);
    if (flags != last) std::fprintf(out, "{0x%04X, %d},\n", static_cast<unsigned>(c), flags);
    last = flags;
  }
}

std::string Tag(std::string id) {
  for (char& c : id) c = c == '_' ? '-' : c;
  return id;
}

void WriteSeparatorTable(std::FILE* out) {
  std::map<std::string, std::string> rows;  // tag -> its row's other fields
  const auto add = [&](const std::string& id) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(id.c_str());
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return;
    const icu::Locale valid = symbols.getLocale(ULOC_VALID_LOCALE, status);
    const icu::UnicodeString& point =
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    std::string units;
    for (int i = 0; i < point.length(); ++i) {
      char unit[16];
      std::snprintf(unit, sizeof unit, "\\x%04X", point.charAt(i));
      units += unit;
    }
    rows[Tag(id)] = "u\"" + units + "\", \"" + valid.getLanguage() + "\"";
  };
  int count = 0;
  const icu::Locale* all = icu::Locale::getAvailableLocales(count);
  for (int i = 0; i < count; ++i) {
    add(all[i].getName());
    if (*all[i].getScript()) {
      std::string id = all[i].getLanguage();
      if (*all[i].getCountry()) id += std::string("_") + all[i].getCountry();
      add(id);
    }
  }
  std::fprintf(out, "// Made by make_locale_tables.cpp from ICU %s's data: do not edit.\n",
               U_ICU_VERSION);
  std::fprintf(out, "// {BCP 47 tag, decimal separator, language of ICU's valid locale}\n");
  for (const auto& [tag, fields] : rows) std::fprintf(out, "{\"%s\", %s},\n", tag.c_str(), fields.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s UNICODE_TABLE SEPARATOR_TABLE\n", argv[0]);
    return 2;
  }
  std::FILE* unicode = std::fopen(argv[1], "w");
  std::FILE* separators = std::fopen(argv[2], "w");
  if (!unicode || !separators) return 1;
  WriteUnicodeTable(unicode);
  WriteSeparatorTable(separators);
  return std::fclose(unicode) != 0 || std::fclose(separators) != 0;
}
