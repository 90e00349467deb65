#include "Voltessa.h"

#include <cstdio>

#include "Unit1.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/InstanceLock.h"
#include "platform/StyleManager.h"

int RunVoltessa(int /*argc*/, char** argv) {
  // Taken before anything else, the display connection included, so that
  // a second copy ends at once and shows nothing. The first copy holds
  // the lock until the process ends; the kernel then releases it.
  platform::InstanceLock lock = platform::CreateInstanceLock("Voltessa");
  if (!lock.Valid()) return 0;
  if (lock.AlreadyExists()) {
    lock.Close();
    return 0;
  }

  if (!platform::DisplayExpected()) {
    std::fputs(platform::kNoDisplayMessage, stderr);
    return 1;
  }

  // The program reads no command line: Qt sees the program name only.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  TApplication app(qt_argc, qt_argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  TStyleManager::TrySetStyle(QStringLiteral("Tablet Light"), true);
  Application->Title = QStringLiteral("Voltessa");
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
