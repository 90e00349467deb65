#include "platform/Text.h"

#include <string_view>

#include "voltessa/errors.h"

namespace platform {

QString MessageWithFullStop(const QString& message) {
  const std::u16string_view view(
      reinterpret_cast<const char16_t*>(message.utf16()),
      static_cast<std::size_t>(message.size()));
  return QString::fromStdU16String(voltessa::MessageWithFullStop(view));
}

}  // namespace platform
