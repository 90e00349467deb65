// The core's rules for the texts the shell shows, in Qt's string type, so
// that the widgets need no header of the core.
//
//   MessageWithFullStop(u"Floating point overflow"_s) == u"Floating point overflow."_s
//   MessageWithFullStop(u"Done."_s) == u"Done."_s
#pragma once

#include <QString>

namespace platform {

// `message` ending as a sentence, by voltessa::MessageWithFullStop.
QString MessageWithFullStop(const QString& message);

}  // namespace platform
