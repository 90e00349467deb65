#include "widgets/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "widgets/Dialogs.h"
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

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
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
