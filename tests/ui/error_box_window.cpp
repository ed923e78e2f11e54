// The program with a handler that fails while another program is active, for the real-window
// test of the error box: it opens the main form as the program does and, once the form has been
// active and has lost the focus to another window, runs a handler that throws, as a timer tick
// can.

#include <QApplication>
#include <QTimer>
#include <stdexcept>

#include "ui/program.h"
#include "views/error_box.h"

int main(int, char** argv) {
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  return RunProgram({}, [](TimerScheduler& scheduler) {
    auto form = std::make_unique<TForm1>(scheduler, [] { return std::int64_t{0}; });
    auto* watch = new QTimer(form.get());
    QObject::connect(watch, &QTimer::timeout,
                     [form = form.get(), watch, wasActive = false]() mutable {
                       if (form->isActiveWindow()) {
                         wasActive = true;
                       } else if (wasActive) {
                         watch->stop();
                         RunHandler([] { throw std::runtime_error("Cannot read the board"); });
                       }
                     });
    watch->start(50);
    return form;
  });
}
