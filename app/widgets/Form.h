// A top-level window of the program. Created through
// TApplication::CreateForm, which emits Create once the global that names
// the window refers to it; the first form created is the main form.
#pragma once

#include <QWidget>

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // Raises Create (the window's creation event).
  void DoCreate() { emit Create(); }

  void setVisible(bool visible) override;

 signals:
  void Create();
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CentreByFrame(const QMargins& frame);

  bool placed_ = false;
};
