#include "ui/program.h"

#include <QApplication>
#include <QLocale>
#include <exception>

#include "translations/translations.h"
#include "views/error_box.h"
#include "views/qt_timer_scheduler.h"
#include "windowing/application_title.h"
#include "windowing/start_state.h"

int RunProgram(std::span<const char* const> args, const FormMaker& makeForm) {
  // The program's and Qt's texts in the user's language, the error box's among them.
  const Translations translations(QLocale::system().uiLanguages());
  try {
    // Names the application, and with it the window's class and the error box's caption.
    QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
    // Ties the window to the installed desktop entry, and so to its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZENTAVO_APP_ID));
    const StartState state = ParseStartState(args, LauncherStartState());

    QtTimerScheduler scheduler;
    const std::unique_ptr<TForm1> form = makeForm(scheduler);
    Form1 = form.get();
    form->ShowIn(state);
    QApplication::exec();
    Form1 = nullptr;
  } catch (...) {
    Form1 = nullptr;
    ShowErrorBox(std::current_exception());
  }
  return 0;
}
