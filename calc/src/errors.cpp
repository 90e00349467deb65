/*
 * Holds exception text as UTF-16 and UTF-8, and punctuates messages.
 */
#include "voltessa/errors.h"

#include <utility>

#include "voltessa/utf.h"

namespace voltessa {

// Initialising utf8_ reads message_, so message_ must be declared first.
Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

const char* Exception::what() const noexcept { return utf8_.c_str(); }

std::u16string MessageWithFullStop(std::u16string_view message) {
  std::u16string text(message);
  // Endings up to '.' in code order, such as '!' or ')', stay unchanged.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

}  // namespace voltessa
