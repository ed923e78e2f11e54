#include "ui/program.h"

#include <QApplication>
#include <QLocale>
#include <ctime>
#include <exception>

#include "translations/translations.h"
#include "views/error_box.h"
#include "views/qt_timer_scheduler.h"
#include "windowing/application_title.h"
#include "windowing/start_state.h"

RunningProgram::RunningProgram() = default;

RunningProgram::~RunningProgram() {
  Close();
}

void RunningProgram::Close() {
  Form1 = nullptr;
  form.reset();
  scheduler.reset();
}

std::unique_ptr<TForm1> MakeForm(TimerScheduler& scheduler) {
  return std::make_unique<TForm1>(scheduler,
                                  [] { return static_cast<std::int64_t>(std::time(nullptr)); });
}

std::unique_ptr<RunningProgram> StartProgram(std::span<const char* const> args,
                                             const FormMaker& makeForm) {
  auto program = std::make_unique<RunningProgram>();
  // The program's and Qt's texts in the user's language, the error box's among them.
  program->translations = std::make_unique<Translations>(QLocale::system().uiLanguages());
  try {
    // Names the application, and with it the window's class and the error box's caption.
    QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
    // Ties the window to the installed desktop entry, and so to its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZENTAVO_APP_ID));
    const StartState state = ParseStartState(args, LauncherStartState());

    program->scheduler = std::make_unique<QtTimerScheduler>();
    program->form = makeForm(*program->scheduler);
    Form1 = program->form.get();
    program->form->ShowIn(state);
    return program;
  } catch (...) {
    program->Close();
    ShowErrorBox(std::current_exception());
  }
  return nullptr;
}

int RunProgram(std::span<const char* const> args, const FormMaker& makeForm) {
  const std::unique_ptr<RunningProgram> program = StartProgram(args, makeForm);
  if (!program) return 0;
  try {
    QApplication::exec();
  } catch (...) {
    program->Close();
    ShowErrorBox(std::current_exception());
  }
  return 0;
}
