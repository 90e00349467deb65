// The tip a field shows when it refuses a typed character, as a
// number-only edit box does on the desktop: a keystroke never vanishes
// without a sign.
//
//   TFieldTip::Show(edit, row, u"只能输入数字和小数点“.”"_s);
//
// shows the text in a small framed label to the right of `row` (the
// field with its unit, in the window's coordinates), or below the field
// where the window has no room beside it, and has a screen reader speak
// the same text (widgets::Announce). The tip is a child of the window,
// not a window of its own: it takes no focus, needs no window manager and
// no compositor's popup, and is never modal. A window shows one tip at a
// time: a new one takes the place of the last. It goes as soon as the
// field takes a character, loses the focus or is hidden, or after
// kShownMs.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class TFieldTip : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShownMs = 5000;
  // Between the row and the tip.
  static constexpr int kGap = 6;

  static void Show(QWidget* field, const QRect& row, const QString& text);
  // The tip of `window`, shown or not; null before its first one.
  static TFieldTip* Of(const QWidget* window);
  // The field whose refusal it tells, while it is shown.
  QWidget* field() const { return field_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TFieldTip(QWidget* window);
  void Dismiss();

  QPointer<QWidget> field_;
  QTimer timer_;
};
