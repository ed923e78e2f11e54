// The program on a web page: the application, the one main form, and the browser's message
// loop.
//
// This file is compiled without exceptions, so that nothing between the page's call of main()
// and Qt's message loop can catch one: QApplication::exec() hands the loop to the browser and
// leaves main() by a JavaScript exception, and a frame that catches exceptions on the way would
// give the stack of main() and of Qt's loop back, to be overwritten while the program still
// uses it. Everything that can fail runs inside StartProgram, which catches it.

#include <QApplication>
#include <span>

#include "ui/program.h"

int main(int argc, char** argv) {
  // The page hands the program no arguments, and the program hands Qt none.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Kept for as long as the page shows the program, which ends with the page: nothing
  // destroys it.
  [[maybe_unused]] RunningProgram* const program =
      StartProgram(std::span<const char* const>(argv + 1, argc - 1), MakeForm).release();
  return QApplication::exec();
}
