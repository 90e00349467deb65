// The failures the calculation raises. Each carries its message as UTF-16
// text, because a message may quote what the user typed, character for
// character (unpaired surrogates included).
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace voltessa {

class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }
  const char* what() const noexcept override;  // the message as UTF-8

 private:
  std::u16string message_;
  std::string utf8_;
};

// A text is not a valid number: "'1.5' is not a valid integer value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A result is too large for a double: "Floating point overflow".
class EOverflow : public Exception {
 public:
  using Exception::Exception;
};

// The text an error display shows for a message: the message with a full
// stop appended when it is not empty and its last character sorts after
// "." (so "Floating point overflow" gets one and "Done." or "Why?" do not).
//
// Examples, each true as written (the tests compile and run these lines):
//   MessageWithFullStop(u"Floating point overflow") == u"Floating point overflow."
//   MessageWithFullStop(u"'1 ' is not a valid integer value")
//       == u"'1 ' is not a valid integer value."
//   MessageWithFullStop(u"Done.") == u"Done."
//   MessageWithFullStop(u"") == u""
//   IsShownByCodePoint(U'\uFEFF') && IsShownByCodePoint(U'\u202E') && !IsShownByCodePoint(U' ')
//   [] { std::u16string m = u"'"; AppendQuoted(m, u"\uFEFF1000"); return m; }() == u"'<U+FEFF>1000"
//   [] { char n[kCodePointNameSize]; return PutCodePointName(n, U'\U0001D173') == 9 &&
//        std::string_view(n) == "<U+1D173>"; }()
std::u16string MessageWithFullStop(std::u16string_view message);

// Whether a message writes the character `c` of a quoted text as its code
// point, "<U+FEFF>", instead of the character: every character that shows
// as nothing or moves the text around it, so that "'\uFEFF1000' is not a
// valid integer value" cannot look like a message about a valid 1000. By
// ICU's character data: format characters (U+200B, U+202E, U+2066,
// U+FEFF, the tag characters …), the spaces other than U+0020 (U+00A0,
// U+3000 …) and the other default-ignorable characters (U+3164,
// variation selectors). Not the controls (U+0000-U+009F) nor the line
// and paragraph separators U+2028 and U+2029, which each display already
// shows in its own way. noexcept, no allocation.
bool IsShownByCodePoint(char32_t c) noexcept;

// Room for the name of any char32_t value, "<U+FFFFFFFF>", and a null.
inline constexpr std::size_t kCodePointNameSize = 16;

// Writes the name a message gives `c`, "<U+FEFF>" (four to six
// hexadecimal digits), and a null at `out`, which has room for
// kCodePointNameSize; returns its length. noexcept, no allocation.
std::size_t PutCodePointName(char* out, char32_t c) noexcept;

// Appends `text` to `message` as a failure message quotes it: character
// for character, but "<U+XXXX>" (four to six hexadecimal digits) for each
// character IsShownByCodePoint names. A lone surrogate stays as it is.
void AppendQuoted(std::u16string& message, std::u16string_view text);

}  // namespace voltessa
