// ICU's character properties for the web build: what the core's separator
// rule asks of a character, answered by the JavaScript engine's own
// Unicode data (its regular expressions' \p{…} classes). See utypes.h.
#pragma once

#include "unicode/utypes.h"

// The categories the core tells apart, with ICU's values; every other
// category reads as U_GENERAL_OTHER_TYPES.
enum UCharCategory {
  U_GENERAL_OTHER_TYPES = 0,
  U_CONTROL_CHAR = 15,
  U_FORMAT_CHAR = 16,
  U_SURROGATE = 18,
};

// The binary properties the core asks for, with ICU's values.
enum UProperty {
  UCHAR_DEFAULT_IGNORABLE_CODE_POINT = 5,
  UCHAR_NONCHARACTER_CODE_POINT = 24,
  UCHAR_WHITE_SPACE = 31,
};

// A code point, as ICU's UChar32.
using UChar32 = int;

inline int u_charType(UChar32 c) { return voltessa_unicode_category(c); }
inline bool u_hasBinaryProperty(UChar32 c, UProperty which) {
  return voltessa_unicode_property(c, which) != 0;
}
