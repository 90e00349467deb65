// The number format of the user's locale, which the calculation takes as
// a parameter. Read by the same rule as voltessa-calc's, so that a locale
// gives the same decimal separator in the window and on the command line.
//
//   LC_ALL=de_DE.UTF-8  -> platform::FormatSettings.DecimalSeparator == u','
//   LANG=zh_CN.UTF-8    -> u'.'
//
// The rule reads this process's locale variables, which a desktop leaves
// as they were when the program started: a change of the desktop's locale
// applies from the next start.
#pragma once

#include "voltessa/number_text.h"

namespace platform {

// Read at start-up (TApplication::Initialize) and again when Qt announces a
// locale change.
extern voltessa::TFormatSettings FormatSettings;

void ReadFormatSettings();

}  // namespace platform
