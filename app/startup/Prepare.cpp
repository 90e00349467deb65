#include "startup/Prepare.h"

#include "Unit1.h"
#include "look/StyleManager.h"
#include "platform/Application.h"

namespace startup {

void PrepareApplication() {
  Application->Initialize();
  TStyleManager::TrySetStyle(QStringLiteral("Tablet Light"), true);
  Application->Title = QStringLiteral("Voltessa");
}

void CreateMainWindow() { Application->CreateForm(Form1); }

}  // namespace startup
