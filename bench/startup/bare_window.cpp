// The yardstick for voltessa's start-up: the thinnest Qt Widgets program
// with a window of the same fixed client size (506 x 464), one line edit and
// one push button, in Qt's default style and font.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(506, 464);
  QLineEdit edit(&window);
  edit.setGeometry(123, 13, 121, 20);
  QPushButton button(QStringLiteral("OK"), &window);
  button.setGeometry(24, 400, 75, 25);
  window.show();
  return app.exec();
}
