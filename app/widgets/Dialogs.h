// The program's two message displays, both modal and captioned with the
// application title.
//
//   ShowNotice(u"输入格式有误."_s)  no icon, one button "OK", centred on
//                                  the screen
//   ShowError(u"Floating point overflow"_s)
//       shows "Floating point overflow." with the error icon and the
//       standard confirm button, centred over its owner
//
// Both are owned by the active window, or by the program's visible form
// when no window is active: the window system then keeps a box in front
// of its window (a transient for X11, a child toplevel for Wayland), so
// that a click on the blocked window cannot hide the box behind it.
//
// Both are a TMessageBox: at least wide enough for its caption to show in
// full on a title bar, never larger than the screen's free area. A long
// message wraps (an unbroken one anywhere), and one taller than the screen
// scrolls inside the box with the button in view; the whole text can be
// read, a pasted megabyte included.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;

class TMessageBox : public QDialog {
  Q_OBJECT

 public:
  // Room a title bar needs beside its caption: a close button and padding
  // on either side of a centred caption, or two buttons on one side.
  static constexpr int kTitleBarReserve = 2 * (2 * 28 + 8);
  // Lines longer than this wrap (unless the caption makes the box wider).
  static constexpr int kMaxTextWidth = 500;

  // Where the box is placed as it is shown.
  enum class Place { OverOwner, ScreenCentre };

  TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
              QWidget* owner = nullptr);

  void setPlace(Place place) { place_ = place; }

  QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
  QPushButton* addButton(QDialogButtonBox::StandardButton button);

  QMessageBox::Icon icon() const { return icon_; }
  QString text() const { return text_; }
  QList<QAbstractButton*> buttons() const { return buttons_->buttons(); }
  // The read-only view that shows the text.
  QPlainTextEdit* textView() const { return view_; }

  // Sized and placed on the way to the screen.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FitToScreen();
  void PlaceCentred(const QMargins& expected_frame);

  QMessageBox::Icon icon_;
  QString text_;
  QLabel* icon_label_ = nullptr;
  QPlainTextEdit* view_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QMargins expected_frame_;  // as far as it is known before the box maps
  Place place_ = Place::OverOwner;
};

namespace widgets {

void ShowNotice(const QString& text);

// Appends the full stop by the rule of platform::MessageWithFullStop.
void ShowError(const QString& message);

// For tests: when set, a box is handed to the hook, fully built, instead
// of being run modally. An empty hook restores the modal boxes.
using MessageBoxHook = std::function<void(TMessageBox& box)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace widgets
