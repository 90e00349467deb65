// The ICU stand-in of the Windows build (the web build's unicode/*.h over
// these functions), with the answers of the Linux build's ICU: its decimal
// separators and character properties, as tables made from that ICU
// (make_locale_tables.cpp). Windows' own locale data differs from CLDR's
// where Windows writes Latin digits and CLDR the locale's own (fa-IR,
// ar-EG, ks-IN: "." against U+066B), so it serves only to name the user's
// locale when no variable does.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "detail/system_locale.h"
#include "unicode/utypes.h"

namespace {

enum Flags { kControl = 1, kFormat = 2, kSurrogate = 4, kIgnorable = 8, kNonchar = 16, kSpace = 32 };

// Code points: the separator rule asks of UTF-16 units, which are the
// code points below 0x10000, and the messages' quoting of any code point.
struct Run {
  char32_t first;
  unsigned char flags;
};

constexpr Run kRuns[] = {
#include "unicode_table.inc"
};

int FlagsOf(int c) {
  const auto after =
      std::upper_bound(std::begin(kRuns), std::end(kRuns), static_cast<char32_t>(c),
                       [](char32_t point, const Run& run) { return point < run.first; });
  return after == std::begin(kRuns) ? 0 : std::prev(after)->flags;
}

struct Separator {
  std::string_view tag;
  std::u16string_view point;
  std::string_view language;
};

constexpr Separator kSeparators[] = {
#include "separator_table.inc"
};

// The tag in the table's case, as ICU reads any: "de-ch" as "de-CH",
// "SR-LATN-rs" as "sr-Latn-RS".
std::string CanonicalCase(std::string_view tag) {
  std::string out(tag);
  for (std::size_t start = 0, i = 0; i <= out.size(); ++i) {
    if (i < out.size() && out[i] != '-') continue;
    for (std::size_t k = start; k < i; ++k) {
      const bool upper = start > 0 && (i - start == 2 || (i - start == 4 && k == start));
      const char c = out[k];
      out[k] = upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    start = i + 1;
  }
  return out;
}

// The row of `tag`, else of the tag without its last subtag, and so on
// ("de-NOWHERE" finds "de", as ICU falls back to the language's data);
// nullptr when not even the language has one (CLDR's root then).
const Separator* Find(std::string_view text) {
  const std::string canonical = CanonicalCase(text);
  std::string_view tag = canonical;
  for (;;) {
    const auto row = std::lower_bound(std::begin(kSeparators), std::end(kSeparators), tag,
                                      [](const Separator& s, std::string_view t) { return s.tag < t; });
    if (row != std::end(kSeparators) && row->tag == tag) return row;
    const auto dash = tag.rfind('-');
    if (dash == std::string_view::npos) return nullptr;
    tag = tag.substr(0, dash);
  }
}

}  // namespace

extern "C" int voltessa_unicode_category(int c) {
  const int flags = FlagsOf(c);
  return flags & kControl ? 15 : flags & kFormat ? 16 : flags & kSurrogate ? 18 : 0;
}

extern "C" int voltessa_unicode_property(int c, int which) {
  const int flag = which == 5 ? kIgnorable : which == 24 ? kNonchar : which == 31 ? kSpace : 0;
  return (FlagsOf(c) & flag) != 0;
}

extern "C" int voltessa_intl_decimal_separator(const char* tag, char16_t* out, int capacity) {
  const Separator* row = Find(tag);
  const std::u16string_view point = row ? row->point : u".";
  const int length = std::min(static_cast<int>(point.size()), capacity);
  std::copy_n(point.data(), length, out);
  return length;
}

extern "C" void voltessa_intl_resolved_language(const char* tag, char* out, int capacity) {
  const Separator* row = Find(tag);
  const std::string_view language = row ? row->language : "";
  const int length = std::min(static_cast<int>(language.size()), capacity - 1);
  if (length < 0) return;
  std::copy_n(language.data(), length, out);
  out[length] = 0;
}

namespace voltessa::detail {

// "fa-IR" as "fa_IR": the form of the locale variables.
std::string SystemLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0) return {};
  std::string posix;
  for (const wchar_t* c = name; *c; ++c) posix.push_back(*c == L'-' ? '_' : static_cast<char>(*c));
  return posix;
}

}  // namespace voltessa::detail
