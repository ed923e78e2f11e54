// The program: the application, the one main form, and the message loop.

#include <QApplication>
#include <ctime>
#include <span>

#include "ui/program.h"
#include "ui/window_platform.h"

int main(int argc, char** argv) {
  // On X11 also in a Wayland session, where Xwayland offers it: only there the window keeps its
  // place and stays on top.
  SelectWindowPlatform();
  // The program reads no command line of its own beyond the start state, and hands Qt none.
  int qtArgc = 1;
  // Everything after this line runs inside the program's failure handling. Creating the
  // application cannot be: without it there is no error box to show, and Qt's GUI libraries
  // report their own failures here (no display) by ending the program themselves.
  QApplication app(qtArgc, argv);
  return RunProgram(std::span<const char* const>(argv + 1, argc - 1),
                    [](TimerScheduler& scheduler) {
                      return std::make_unique<TForm1>(
                          scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
                    });
}
