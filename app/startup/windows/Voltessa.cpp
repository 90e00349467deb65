// RunVoltessa on Windows: the sequence of startup/Voltessa.cpp, with what
// Windows has in place of the Linux parts. One copy per session comes from
// a named mutex instead of a lock file; there is no display to probe and
// no fontconfig to load (Qt's windows platform asks the system); Qt reads
// the wide command line itself, and the program reads no argument.
#include "startup/Voltessa.h"

#include <cstdio>

#include "platform/Application.h"
#include "startup/Prepare.h"
#include "startup/windows/WindowsSession.h"

int RunVoltessa(int /*argc*/, char** argv) {
  startup::windows::UseBinaryStreams();

  // Before anything is shown: a second copy ends at once, silently, and
  // the first is neither raised nor told. The name is the program's title
  // in the session's namespace ("Local\", where a bare "Voltessa" goes too). No mutex at all is a fault of
  // the environment, which must not look like the second copy's success.
  const startup::windows::SessionMutex copy(L"Local\\Voltessa");
  if (!copy.Valid()) {
    std::fprintf(stderr, "voltessa: cannot start: %s\n", copy.Error().c_str());
    return 1;
  }
  if (copy.AlreadyExists()) return 0;

  const std::string problem = startup::windows::DesktopProblem();
  if (!problem.empty()) {
    std::fprintf(stderr, "voltessa: cannot start: %s\n", problem.c_str());
    return 1;
  }

  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  TApplication app(qt_argc, qt_argv);
  startup::PrepareApplication();
  startup::CreateMainWindow();
  Application->Run();
  return 0;
}
