#include "platform/Text.h"

#include <exception>
#include <string_view>

#include "voltessa/cost.h"
#include "voltessa/errors.h"

namespace platform {

char16_t FieldKey(char16_t typed) { return voltessa::FieldKey(typed); }

QString MessageWithFullStop(const QString& message) {
  const std::u16string_view view(
      reinterpret_cast<const char16_t*>(message.utf16()),
      static_cast<std::size_t>(message.size()));
  return QString::fromStdU16String(voltessa::MessageWithFullStop(view));
}

QString MessageOfCurrentException() {
  try {
    throw;
  } catch (const voltessa::Exception& e) {
    return QString::fromStdU16String(e.Message());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown exception");
  }
}

}  // namespace platform
