#include "widgets/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "widgets/Dialogs.h"
#include "widgets/Edit.h"
#include "widgets/FieldAccessible.h"
#include "widgets/Form.h"

namespace {

// Never painted: a notification's text exists for assistive technologies.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("voltessa_announcer"));
    hide();
  }
  QString text;
};

// A form's children as a screen reader should see them: those the
// program has not hidden, and its announcer, in Qt's order.
class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Children() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(object);
      if (w == nullptr || w->isWindow()) continue;
      if (!w->isHidden() || qobject_cast<Announcer*>(w) != nullptr) shown.append(w);
    }
    return shown;
  }
};

class MessageBoxAccessible : public QAccessibleWidget {
 public:
  explicit MessageBoxAccessible(TMessageBox* box)
      : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) {
      return static_cast<const TMessageBox*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->text;
    return {};
  }
};

// The stack of a tab widget's pages, which Qt calls a layered pane and
// Orca names at every return to a page: a plain filler here, of the
// page shown, as the eye sees it.
class PagesAccessible : public QAccessibleWidget {
 public:
  explicit PagesAccessible(QStackedWidget* pages)
      : QAccessibleWidget(pages, QAccessible::Client) {}

  int childCount() const override { return Shown() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && Shown() != nullptr ? QAccessible::queryAccessibleInterface(Shown())
                                            : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == Shown() ? 0 : -1;
  }

 private:
  QWidget* Shown() const { return static_cast<QStackedWidget*>(widget())->currentWidget(); }
};

// A box's icon, which Qt presents as an image a screen reader does not
// speak in an alert: a label that says what kind of message it is.
class IconAccessible : public QAccessibleWidget {
 public:
  explicit IconAccessible(QWidget* icon) : QAccessibleWidget(icon, QAccessible::StaticText) {}
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  // Every single-line field, the plain ones of the 阶梯电价 page too: Qt's
  // own interface gives them all the runs Orca cuts values by.
  if (class_name == QLatin1String(TEdit::staticMetaObject.className()) ||
      class_name == QLatin1String(QLineEdit::staticMetaObject.className())) {
    return new widgets::FieldAccessible(static_cast<QLineEdit*>(object));
  }
  if (class_name == QLatin1String(QStackedWidget::staticMetaObject.className()) &&
      qobject_cast<QTabWidget*>(object->parent()) != nullptr) {
    return new PagesAccessible(static_cast<QStackedWidget*>(object));
  }
  if (class_name == QLatin1String(QLabel::staticMetaObject.className()) &&
      object->objectName() == QLatin1String("icon") &&
      qobject_cast<TMessageBox*>(object->parent()) != nullptr) {
    return new IconAccessible(static_cast<QWidget*>(object));
  }
  if (class_name == QLatin1String(Announcer::staticMetaObject.className())) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  if (class_name == QLatin1String(TMessageBox::staticMetaObject.className())) {
    return new MessageBoxAccessible(static_cast<TMessageBox*>(object));
  }
  if (class_name == QLatin1String(TForm::staticMetaObject.className())) {
    auto* form = static_cast<QWidget*>(object);
    if (form->isWindow()) return new FormAccessible(form);
  }
  return nullptr;
}

}  // namespace

namespace widgets {

void InstallAccessibility() { QAccessible::installFactory(Factory); }

void Announce(QWidget* window, const QString& text) {
  auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
  if (announcer == nullptr) announcer = new Announcer(window);
  announcer->text = text;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent name(announcer, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace widgets

#include "Accessible.moc"
