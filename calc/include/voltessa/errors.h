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
std::u16string MessageWithFullStop(std::u16string_view message);

}  // namespace voltessa
