// The core's rules for the texts the shell shows, in Qt's string type, so
// that the widgets need no header of the core.
//
//   MessageWithFullStop(u"Floating point overflow"_s) == u"Floating point overflow."_s
//   MessageWithFullStop(u"Done."_s) == u"Done."_s
//   try { throw voltessa::EOverflow(...); }
//   catch (...) { MessageOfCurrentException() == u"Floating point overflow"_s; }
#pragma once

#include <QString>

namespace platform {

// A key typed into an input field as the field takes it, by
// voltessa::FieldKey: u'\u3002' -> u'.'.
char16_t FieldKey(char16_t typed);

// `message` ending as a sentence, by voltessa::MessageWithFullStop.
QString MessageWithFullStop(const QString& message);

// The message of the exception being handled: the core's own text, what()
// of any other std::exception, "Unknown exception" for anything else.
// Call only from a catch block.
QString MessageOfCurrentException();

}  // namespace platform
