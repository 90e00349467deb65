// The program's start-up: one copy per session, the platform, the
// application object, the main window, the event loop. Returns the
// process exit code.
#pragma once

namespace startup {

int RunVoltessa(int argc, char** argv);

}  // namespace startup
