#include "locale_separator.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <string>

#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

std::optional<std::string> ToUtf8Bytes(std::string_view bytes,
                                       const char* codeset) {
  const iconv_t converter = iconv_open("UTF-8", codeset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes);
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t done =
      iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
  // Flush any pending shift state of a stateful codeset.
  const std::size_t flushed =
      iconv(converter, nullptr, nullptr, &out_ptr, &out_left);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) ||
      flushed == static_cast<std::size_t>(-1) || in_left != 0) {
    return std::nullopt;
  }
  out.resize(out.size() - out_left);
  return out;
}

// The codeset of the named locale: that of its character classes, which
// is what the locale's texts are written in. (setlocale rather than
// newlocale: glibc's newlocale leaks when LOCPATH is set.)
std::string CodesetOf(const char* locale_name) {
  std::string codeset = "ANSI_X3.4-1968";
  if (std::setlocale(LC_CTYPE, locale_name)) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  return codeset;
}

}  // namespace

std::optional<char16_t> SeparatorFromUtf8(std::string_view utf8) {
  const auto text = FromUtf8(utf8);
  if (!text || text->size() != 1) return std::nullopt;
  return text->front();
}

std::optional<char16_t> DecodeDecimalPoint(std::string_view bytes,
                                           const char* codeset) {
  const auto utf8 = ToUtf8Bytes(bytes, codeset);
  if (!utf8) return std::nullopt;
  return SeparatorFromUtf8(*utf8);
}

char16_t LocaleDecimalSeparator() {
  const char* name = std::setlocale(LC_NUMERIC, "");
  if (!name) return u'.';
  const std::string locale_name = name;
  const std::string point = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, "C");
  return DecodeDecimalPoint(point, CodesetOf(locale_name.c_str()).c_str())
      .value_or(u'.');
}

}  // namespace voltessa::cli
