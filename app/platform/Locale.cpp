#include "platform/Locale.h"

#include "voltessa/decimal_separator.h"

namespace platform {

voltessa::TFormatSettings FormatSettings;

void ReadFormatSettings() {
  FormatSettings.DecimalSeparator = voltessa::LocaleDecimalSeparator();
}

}  // namespace platform
