// The general number format, appending to a text instead of returning a
// new one, so that a result line is built in one buffer.
#pragma once

#include <string>

#include "voltessa/extended.h"

namespace voltessa::detail {

void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator);

}  // namespace voltessa::detail
