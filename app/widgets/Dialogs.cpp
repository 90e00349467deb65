#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "widgets/Application.h"
#include "platform/Text.h"
#include "widgets/Form.h"
#include "windows/FrameCentring.h"

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
         c == QChar::LineSeparator;
}

// The widest line of `text` in `metrics`, or `limit` once a line reaches
// it. A line of `limit` characters or more is taken as wide without being
// measured: no character is narrower than a pixel, and a pasted megabyte
// is never shaped just to learn that it wraps.
int NaturalWidth(const QFontMetricsF& metrics, QStringView text, int limit) {
  qreal widest = 0;
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = start;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    if (end - start >= limit) return limit;
    widest = std::max(
        widest, metrics.horizontalAdvance(text.mid(start, end - start).toString()));
    if (widest >= limit) return limit;
    start = end + 1;
  }
  return static_cast<int>(std::ceil(widest));
}

// How the view wraps `text`: at word boundaries, and anywhere inside a
// word that is wider than a line. Qt looks for the end of a word before it
// breaks one anywhere, which makes an unbroken pasted megabyte take
// minutes; a text with such a run of characters wraps anywhere instead.
QTextOption::WrapMode WrapModeFor(QStringView text) {
  constexpr qsizetype kLongestWord = 256;
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWord) return QTextOption::WrapAnywhere;
  }
  return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// The height of `text` laid out as the message view lays it out (one
// paragraph per line break, wrapped at `width`), counted only up to `limit`: a taller text scrolls anyway.
int TextHeight(const QFont& font, QStringView text, QTextOption::WrapMode wrap,
               int width, int limit) {
  QTextOption option;
  option.setWrapMode(wrap);
  const qsizetype line_spacing =
      std::max<qsizetype>(1, QFontMetrics(font).lineSpacing());
  qreal height = 0;
  for (qsizetype start = 0; start <= text.size() && height <= limit;) {
    qsizetype end = start;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    // No character is narrower than a pixel, so this much of a paragraph
    // fills `limit` at least: a pasted megabyte is not laid out in full.
    const qsizetype enough = (limit / line_spacing + 2) * std::max(width, 1);
    QTextLayout layout(text.mid(start, std::min(end - start, enough)).toString(),
                       font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && height <= limit;
         line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
    // A carriage return and line feed end one paragraph, not two.
    if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') {
      ++end;
    }
    start = end + 1;
  }
  return static_cast<int>(std::ceil(std::min<qreal>(height, limit + 1)));
}

// The picture that Qt's own message box shows for `icon`.
QPixmap IconPixmap(QMessageBox::Icon icon, const QWidget* box) {
  QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
  if (icon == QMessageBox::Warning) kind = QStyle::SP_MessageBoxWarning;
  if (icon == QMessageBox::Critical) kind = QStyle::SP_MessageBoxCritical;
  if (icon == QMessageBox::Question) kind = QStyle::SP_MessageBoxQuestion;
  const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize,
                                             nullptr, box);
  return box->style()->standardIcon(kind, nullptr, box)
      .pixmap(QSize(size, size), box->devicePixelRatio());
}

// What the icon says, for a screen reader: the kind of message.
QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical: return QStringLiteral("错误");
    case QMessageBox::Warning: return QStringLiteral("警告");
    case QMessageBox::Question: return QStringLiteral("问题");
    default: return QStringLiteral("信息");
  }
}

// A title bar's caption as window managers draw it: the desktop's title
// font, bold, at no less than 11 points.
QFont TitleFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  if (font.pointSizeF() < 11) font.setPointSizeF(11);
  return font;
}

// The frame the window manager will put around the box, as far as it can
// be known before the box is mapped: that of a window of ours already on
// the screen (on X11 the frame is known only once a window is mapped).
QMargins ExpectedFrameMargins(const QWidget* box) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == box || !w->isVisible() || w->windowHandle() == nullptr) continue;
    const QMargins margins = w->windowHandle()->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return {};
}

}  // namespace

TMessageBox::TMessageBox(QMessageBox::Icon icon, const QString& title,
                         const QString& text, QWidget* owner)
    : QDialog(owner), icon_(icon), text_(text) {
  setWindowTitle(title);
  // As a message box: a title and a close button, no help button, nothing
  // to resize (on Windows the thin frame of a dialog, as for the window),
  // and no minimise button: a box minimised on its own leaves
  // its window blocked with nothing in sight (windows/BoxKeeper.h).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetNoConstraint);
  int column = 0;
  if (icon != QMessageBox::NoIcon) {
    icon_label_ = new QLabel(this);
    icon_label_->setPixmap(IconPixmap(icon, this));
    icon_label_->setObjectName(QStringLiteral("icon"));
    icon_label_->setAccessibleName(IconName(icon));
    grid->addWidget(icon_label_, 0, column++, Qt::AlignTop);
  }
  // The indent between icon (or edge) and text of Qt's own message box.
  grid->addItem(new QSpacerItem(icon_label_ != nullptr ? 7 : 15, 1,
                                QSizePolicy::Fixed, QSizePolicy::Fixed),
                0, column++);

  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("message"));
  view_->setReadOnly(true);
  view_->setUndoRedoEnabled(false);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->document()->setDocumentMargin(0);
  view_->viewport()->setAutoFillBackground(false);
  // Keys go to the button unless the text has to be scrolled.
  view_->setFocusPolicy(Qt::NoFocus);
  // The text goes in when the box is shown (showEvent).
  grid->addWidget(view_, 0, column++);

  buttons_ = new QDialogButtonBox(this);
  buttons_->setCenterButtons(
      style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
  grid->addWidget(buttons_, 1, 0, 1, column);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QPushButton* TMessageBox::addButton(const QString& text,
                                    QDialogButtonBox::ButtonRole role) {
  return buttons_->addButton(text, role);
}

QPushButton* TMessageBox::addButton(QDialogButtonBox::StandardButton button) {
  return buttons_->addButton(button);
}

void TMessageBox::setVisible(bool visible) {
  if (visible && !isVisible()) {
    FitToScreen();
    // Centred by the frame expected, or by the real one once it is known.
    windows::CentreByFrame(this, expected_frame_,
                           [this](const QMargins& frame) { PlaceCentred(frame); });
  }
  QDialog::setVisible(visible);
}

void TMessageBox::FitToScreen() {
  const QRect area = windows::PlacementArea(parentWidget());
  expected_frame_ = ExpectedFrameMargins(this);
  if (area.isEmpty()) return;  // no screen to fit: the box's own size
  const int max_width =
      area.width() - expected_frame_.left() - expected_frame_.right();
  const int max_height =
      area.height() - expected_frame_.top() - expected_frame_.bottom();

  // The fonts of the owner's style sheet reach the box when it is polished.
  ensurePolished();
  // Everything but the text: margins, icon, indent, button row.
  view_->setFixedSize(1, 1);
  layout()->activate();
  const int chrome_width = layout()->totalSizeHint().width() - 1;

  const int text_limit = std::min(kMaxTextWidth, area.width() / 2);
  const int caption_width =
      QFontMetrics(TitleFont()).horizontalAdvance(windowTitle()) +
      kTitleBarReserve;
  const int box_width = std::min(
      std::max(chrome_width + NaturalWidth(QFontMetricsF(view_->font()), text_, text_limit),
               caption_width),
      max_width);
  const int view_width = std::max(1, box_width - chrome_width);

  const QTextOption::WrapMode wrap = WrapModeFor(text_);
  view_->setWordWrapMode(wrap);
  // QPlainTextEdit scrolls unless a pixel is left below the last line.
  int view_height =
      TextHeight(view_->font(), text_, wrap, view_width, max_height) + 1;
  view_->setFixedSize(view_width, view_height);
  layout()->activate();
  int box_height = layout()->totalSizeHint().height();
  if (box_height > max_height) {
    // Taller than the screen: the text scrolls, the button stays in view.
    view_height = std::max(view_->fontMetrics().lineSpacing(),
                           view_height - (box_height - max_height));
    view_->setFixedSize(view_width, view_height);
    view_->setFocusPolicy(Qt::StrongFocus);
    layout()->activate();
    box_height = std::min(layout()->totalSizeHint().height(), max_height);
  }
  setFixedSize(box_width, box_height);
}

void TMessageBox::showEvent(QShowEvent* event) {
  // Only now, with the view at its final width, so that a long text is
  // laid out once rather than at every step of the box's sizing.
  if (view_->document()->isEmpty()) view_->setPlainText(text_);
  QDialog::showEvent(event);
}

void TMessageBox::PlaceCentred(const QMargins& expected_frame) {
  // Over the owner, as Qt's dialogs stand, or in the centre of the
  // (owner's) screen; by the frame, and inside the screen's free area
  // either way.
  const QWidget* owner = parentWidget();
  const QRect area = windows::PlacementArea(owner);
  if (area.isEmpty()) return;
  const QRect over =
      owner != nullptr && place_ == Place::OverOwner ? owner->frameGeometry() : area;
  // For a window, move() places the frame's top-left corner.
  move(windows::CentredFrame(size().grownBy(expected_frame), over, area));
}

namespace widgets {
namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QString Caption() {
  return Application != nullptr ? Application->Title
                                : QCoreApplication::applicationName();
}

void Run(TMessageBox& box) {
  if (Hook()) {
    Hook()(box);
    return;
  }
  box.exec();
  // The keyboard back to the window the box blocked. Without a window
  // manager X gives the focus, as the box goes, to no window of ours (the
  // root), and the keys would go nowhere; with one, asking for what it
  // does anyway changes nothing.
  if (QWidget* owner = box.parentWidget(); owner != nullptr && owner->isVisible()) {
    owner->window()->activateWindow();
  }
}

// A box's owner: the active window, or, where the window system has made
// none active (a Wayland compositor without a keyboard, the focus in
// another program), the program's visible form, whose fonts it takes.
QWidget* BoxOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && dynamic_cast<TForm*>(window) != nullptr) return window;
  }
  return nullptr;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowNotice(const QString& text) {
  // Owned by the window, but centred on the screen rather than over it.
  TMessageBox box(QMessageBox::NoIcon, Caption(), text, BoxOwner());
  box.setPlace(TMessageBox::Place::ScreenCentre);
  // Our own text, not the standard button, so that no translation
  // changes it.
  box.addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  Run(box);
}

void ShowError(const QString& message) {
  TMessageBox box(QMessageBox::Critical, Caption(),
                  platform::MessageWithFullStop(message), BoxOwner());
  box.addButton(QDialogButtonBox::Ok);
  Run(box);
}

}  // namespace widgets
