// The program: the application, the one main form, and the message loop.

#include <QApplication>
#include <span>

#include "ui/program.h"
#include "windowing/display_open_watch.h"
#include "windowing/window_system.h"

int main(int argc, char** argv) {
  if (!PrepareWindowSystem()) return 1;
  // The program reads no command line of its own beyond the start state, and hands Qt none.
  int qtArgc = 1;
  // Everything after the application's creation runs inside the program's failure handling.
  // Its creation cannot: without it there is no error box to show. Where Qt cannot open the
  // display (the one named does not answer), the watch ends the program with status 1.
  DisplayOpenWatch watch("zentavo");
  QApplication app(qtArgc, argv);
  watch.End();
  return RunProgram(std::span<const char* const>(argv + 1, argc - 1), MakeForm);
}
