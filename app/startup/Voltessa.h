// The program's start-up: one copy per session, the application object,
// the main window, the event loop. Returns the process exit code.
#pragma once

int RunVoltessa(int argc, char** argv);
