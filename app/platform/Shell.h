// Opening an address with the user's default handler (the web browser for
// http). Goes through Qt's desktop services, which start the handler
// directly, never through a shell.
#pragma once

#include <QString>

namespace platform {

// Fire and forget: whether a browser could be started is not reported.
void OpenUrl(const QString& address);

}  // namespace platform
