#include "startup/Prepare.h"

#include "Unit1.h"
#include "widgets/Application.h"
#include "widgets/StyleManager.h"

namespace startup {

void PrepareApplication() {
  Application->Initialize();
  TStyleManager::TrySetStyle(QStringLiteral("Tablet Light"), true);
  Application->Title = QStringLiteral("Voltessa");
}

void CreateMainWindow() { Application->CreateForm(Form1); }

}  // namespace startup
