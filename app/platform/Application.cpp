#include "platform/Application.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QLibraryInfo>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <limits>

#include "platform/Accessible.h"
#include "platform/Dialogs.h"
#include "platform/FixedFrame.h"
#include "platform/Png.h"
#include "platform/ScreenFit.h"
#include "voltessa/decimal_separator.h"
#include "voltessa/errors.h"
#include "voltessa/number_text.h"

TApplication* Application = nullptr;

namespace {

// The sizes of the hicolor theme's PNGs, built into :/icons/<size>.png.
constexpr int kIconSizes[] = {VOLTESSA_ICON_SIZES};
// Those up to this size (title bars, task bars) are there when the first
// window maps; the larger ones, which take several milliseconds to decode
// and to hand to the window system, follow once it has been painted.
constexpr int kStartIconSize = 64;

QIcon ApplicationIcon(int up_to) {
  QIcon icon;
  for (const int size : kIconSizes) {
    if (size > up_to) continue;
    icon.addPixmap(QPixmap::fromImage(platform::ReadPng(
        QStringLiteral(":/icons/%1.png").arg(size))));
  }
  return icon;
}

// The same rule as voltessa-calc's, so that a locale gives the same
// separator in the window and on the command line.
void ReadFormatSettings() {
  voltessa::FormatSettings.DecimalSeparator = voltessa::LocaleDecimalSeparator();
}

}  // namespace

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
  platform::InstallAccessibility();
  // Context menus and standard buttons speak Chinese whatever the locale.
  if (qt_translator_.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qt_translator_);
  }
  ReadFormatSettings();
  // The windows are laid out for 宋体: 6-pixel half-width and 12-pixel
  // full-width characters, 12-pixel lines at a 12-pixel height. Where it is
  // missing, fonts with the same metrics stand in, a Ming face first.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("SimSun"),
                              QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Sans Mono CJK SC")});
  // Drawn as Windows draws 宋体 at this size: unsmoothed, so that a face
  // with hand-tuned bitmaps for 12 pixels (as the Ming one has) shows them.
  // They are crisper than smoothed outlines, and they spare FreeType's
  // hinter from reading a hundred outline glyphs, 3 MB of the font file, at
  // start-up. That holds at a device pixel ratio of 1 only: each window
  // smooths its text on a screen of another ratio (platform/ScreenFit.h).
  font_ = QApplication::font();
  font_.setStyleStrategy(QFont::NoAntialias);
  QApplication::setFont(font_);
  // Every size the icon theme has, so that shells and title bars pick one
  // drawn for their size rather than scaling one down.
  setWindowIcon(ApplicationIcon(kStartIconSize));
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
    QString message;
    try {
      throw;
    } catch (const voltessa::Exception& e) {
      message = QString::fromStdU16String(e.Message());
    } catch (const std::exception& e) {
      message = QString::fromUtf8(e.what());
    } catch (...) {
      message = QStringLiteral("Unknown exception");
    }
    platform::ShowError(message);
  } catch (...) {
    // Nothing more can be reported; the program goes on.
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // Every top-level window, the message boxes included, as it is shown:
  // text for its screen, and no maximize from a title bar of Qt's.
  if (event->type() == QEvent::Show && receiver->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->isWindow()) {
      platform::FitTextToScreen(widget);
      if (platform::TitleBarsMayMaximize()) platform::KeepFromMaximizing(widget);
    }
  }
  if (event->type() == QEvent::Paint && !icon_complete_ &&
      receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
    icon_complete_ = true;
    QTimer::singleShot(0, this, [this] {
      setWindowIcon(ApplicationIcon(std::numeric_limits<int>::max()));
    });
  }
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
  if (event->type() == QEvent::LocaleChange) ReadFormatSettings();
  // A platform theme may set a font of its own after start-up (qt6ct does,
  // from its settings, once the event loop runs), which would smooth the
  // text at a ratio of 1 and lose the 12-pixel bitmaps: ours is put back at
  // once, before the windows are told of the change. Setting it sends this
  // event again, which then finds the font unchanged.
  if (event->type() == QEvent::ApplicationFontChange &&
      font_.styleStrategy() == QFont::NoAntialias && QApplication::font() != font_) {
    QApplication::setFont(font_);
  }
  return QApplication::event(event);
}
