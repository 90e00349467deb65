// The application object: the main form, the event loop, and the event
// dispatch that turns a failure leaving an event handler into an error box
// while the program goes on. The program prepares it in one place,
// startup/Prepare.h:
//
//   TApplication app(argc, argv);   // sets the global Application
//   Application->Initialize();
//   Application->Title = u"Voltessa"_s;
//   Application->CreateForm(Form1); // Form1 is set before Form1's Create
//   Application->Run();             // returns when the main form closes
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTranslator>

#include <utility>
#include <vector>

#include "widgets/Form.h"

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // Qt's own texts in Chinese, the number format from the user's locale,
  // the look keeper (look/), the windows' policy (windows/), the
  // application icon and the name of the desktop entry.
  void Initialize();

  // The caption of the message boxes.
  QString Title;

  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T;
    reference = form;
    AddForm(form);
    form->DoCreate();
  }
  TForm* MainForm() const { return main_form_; }

  // Shows the main form and runs the event loop until it closes.
  void Run();

  // Shows the exception being handled in the error box. Call only from a
  // catch block.
  void HandleException() noexcept;

  // Only turns a failure that leaves an event handler into the error box.
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;

 private:
  void AddForm(TForm* form);

  std::vector<QPointer<TForm>> forms_;
  QPointer<TForm> main_form_;
  QTranslator qt_translator_;
};

extern TApplication* Application;

// Wraps an event handler for a typed connect: a failure that leaves the
// handler is shown in the error box and goes no further. Exceptions must
// not unwind through Qt's signal code, so they are caught here, at the
// handler's edge, rather than in notify().
//
//   connect(ui.Button3, &QPushButton::clicked, this,
//           Handler(this, &TForm1::Button3Click));
template <class Object, class... Args>
auto Handler(Object* object, void (Object::*method)(Args...)) {
  return [object, method](Args... args) {
    try {
      (object->*method)(std::forward<Args>(args)...);
    } catch (...) {
      Application->HandleException();
    }
  };
}
