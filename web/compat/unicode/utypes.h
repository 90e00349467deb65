// The few ICU types the core's locale rule uses, for the web build, where
// the browser's (or node's) Intl data stands in for ICU's: both are CLDR.
#pragma once

enum UErrorCode { U_ZERO_ERROR = 0, U_ILLEGAL_ARGUMENT_ERROR = 1 };
inline bool U_FAILURE(UErrorCode code) { return code > U_ZERO_ERROR; }

enum ULocDataLocaleType { ULOC_ACTUAL_LOCALE = 0, ULOC_VALID_LOCALE = 1 };

// Implemented in JavaScript (intl.js, linked with --js-library).
extern "C" {
// The decimal separator of the BCP 47 locale `tag` as UTF-16 into `out`
// (at most `capacity` units); its length, or -1 when Intl rejects the tag.
int voltessa_intl_decimal_separator(const char* tag, char16_t* out, int capacity);
// The language Intl resolves `tag` to, into `out` (NUL-terminated).
void voltessa_intl_resolved_language(const char* tag, char* out, int capacity);
// The general category of `c` as ICU numbers it, for control (15), format
// (16) and surrogate (18) characters; 0 for any other.
int voltessa_unicode_category(int c);
// 1 when `c` has the binary property ICU numbers `which` (5, 24 or 31).
int voltessa_unicode_property(int c, int which);
}
