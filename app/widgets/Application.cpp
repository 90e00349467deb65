#include "widgets/Application.h"

#include <QLibraryInfo>

#include "look/LookKeeper.h"
#include "platform/AppIcon.h"
#include "platform/Locale.h"
#include "platform/Text.h"
#include "widgets/Accessible.h"
#include "widgets/Dialogs.h"
#include "windows/WindowPolicy.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), Title(applicationName()) {
  Application = this;
  // The event loop ends with the main form, not with the last window.
  setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
  for (const QPointer<TForm>& form : forms_) delete form.data();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  // Before any window exists: its accessible interface is made once.
  widgets::InstallAccessibility();
  // Context menus and standard buttons speak Chinese whatever the locale.
  if (qt_translator_.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qt_translator_);
  }
  platform::ReadFormatSettings();
  look::KeepLook();
  windows::InstallWindowPolicy();
  platform::SetApplicationIcon();
  // Desktop shells (on Wayland, the window's app id) match the windows to
  // the installed desktop entry of this name, and so to its icon.
  setDesktopFileName(QStringLiteral(VOLTESSA_APP_ID));
}

void TApplication::AddForm(TForm* form) {
  forms_.emplace_back(form);
  if (main_form_ == nullptr) {
    main_form_ = form;
    connect(form, &TForm::Closed, this, &QCoreApplication::quit);
  }
}

void TApplication::Run() {
  if (main_form_ == nullptr) return;
  main_form_->show();
  exec();
}

void TApplication::HandleException() noexcept {
  try {
    widgets::ShowError(platform::MessageOfCurrentException());
  } catch (...) {
    // Nothing more can be reported; the program goes on.
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException();
    return false;
  }
}

bool TApplication::event(QEvent* event) {
  // The regional settings changed: the separator is read again, from this
  // process's locale variables (which a desktop leaves as they were when
  // the program started).
  if (event->type() == QEvent::LocaleChange) platform::ReadFormatSettings();
  return QApplication::event(event);
}
