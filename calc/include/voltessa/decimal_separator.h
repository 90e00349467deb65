// The decimal separator of the user's locale: one rule for the desktop
// program and for voltessa-calc, so that the same environment gives the
// same separator in both.
//
// The locale that decides numbers is named by the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty (the POSIX order); on
// Windows, where none is normally set, the user's locale otherwise. Its
// separator comes from the CLDR data of ICU, never from the C library, so
// a locale works whether or not it has been generated on this system (on
// Windows, from tables made from that ICU, with the same answers).
//
// Examples, each true as written (the tests compile and run these lines):
//   DecimalSeparatorForLocale("de_DE.UTF-8") == u','
//   DecimalSeparatorForLocale("fa_IR.UTF-8") == u'\u066B'  // Arabic decimal separator
//   DecimalSeparatorForLocale("de_CH.UTF-8") == u'.'
//   DecimalSeparatorForLocale("ks_IN") == u'\u066B'  // Kashmiri, Arabic script
//   DecimalSeparatorForLocale("ks_IN@devanagari") == u'.'
//   DecimalSeparatorForLocale("C.UTF-8") == u'.'
//   DecimalSeparatorForLocale("xx_NOWHERE") == u'.'  // unknown: CLDR's root
//   !IsUsableDecimalSeparator(u'e')  // an exponent
//   !IsUsableDecimalSeparator(u'\u3000')  // the ideographic space
//   IsUsableDecimalSeparator(u'\u3002')  // the ideographic full stop
#pragma once

#include <string>
#include <string_view>

namespace voltessa {

// The separator used when the locale gives none that is usable.
inline constexpr char16_t kDefaultDecimalSeparator = u'.';

// Whether c can serve as the decimal separator of the number texts. No
// for every character a number can contain or start with apart from the
// separator ("0"-"9", "+", "-", "e", "E", space), and for every character
// that cannot be seen or that breaks a line, by the Unicode character
// data of ICU: controls, surrogates, every space (U+00A0, U+3000 …),
// line and paragraph separators (U+2028, U+2029), format characters
// (U+200B, U+202E, U+FEFF …), noncharacters (U+FDD0, U+FFFF …) and
// the other default-ignorable characters (U+3164 HANGUL FILLER).
// noexcept, no allocation.
bool IsUsableDecimalSeparator(char16_t c) noexcept;

// The POSIX locale name that decides numbers: LC_ALL, else LC_NUMERIC,
// else LANG, the first that is set and not empty; when none is, "" (on
// Windows the user's locale, "de_DE" for de-DE).
std::string NumericLocaleName();

// The separator of the locale `posix_name` ("ll_CC.codeset@modifier"; the
// codeset is ignored, the modifiers "latin", "cyrillic" and "devanagari"
// choose a script). "", "C", "POSIX" and "C.codeset" give ".", as does a
// locale whose separator is not one usable UTF-16 character.
char16_t DecimalSeparatorForLocale(std::string_view posix_name);

// DecimalSeparatorForLocale(NumericLocaleName()): what both programs use.
char16_t LocaleDecimalSeparator();

}  // namespace voltessa
