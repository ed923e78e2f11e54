// The floor the launch benchmark measures the program against: an empty Qt window with the
// main form's flags, caption, place and fixed size, whose only content is the form's black
// background. It starts the same toolkit the program does and nothing more.

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "bench/bare_window_place.h"
#include "form/form_description.h"

namespace {

class BareWindow final : public QWidget {
 public:
  // The flags are the main form's: no maximise button, kept above other windows.
  BareWindow()
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(kFormCaption);
    PlaceBareWindow(*this);
    setFixedSize(kFormClientSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

}  // namespace

int main(int, char** argv) {
  // Like the program, it hands Qt no command line.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  BareWindow window;
  window.show();
  return app.exec();
}
