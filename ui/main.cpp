// The program: the application, the one main form, and the message loop.

#include <QApplication>
#include <ctime>
#include <exception>
#include <span>

#include "platform/qt/error_box.h"
#include "platform/qt/qt_timer_scheduler.h"
#include "ui/start_state.h"
#include "ui/unit1.h"
#include "ui/window_platform.h"

int main(int argc, char** argv) {
  // On X11 also in a Wayland session, where Xwayland offers it: only there the window keeps its
  // place and stays on top.
  SelectWindowPlatform();
  // The program reads no command line of its own beyond the start state, and hands Qt none.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Names the application, and with it the window's class and the error box's caption.
  app.setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
  // Ties the window to the installed desktop entry, and so to its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZENTAVO_APP_ID));
  const StartState state = ParseStartState(std::span<const char* const>(argv + 1, argc - 1));

  try {
    QtTimerScheduler scheduler;
    TForm1 form(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    Form1 = &form;
    form.ShowIn(state);
    app.exec();
    Form1 = nullptr;
  } catch (...) {
    Form1 = nullptr;
    ShowErrorBox(std::current_exception());
  }
  return 0;
}
