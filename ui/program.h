#pragma once

#include <functional>
#include <memory>
#include <span>

#include "controls/timer.h"
#include "ui/unit1.h"

class Translations;

// Makes the main form over the scheduler that runs its phase timers. It may throw.
using FormMaker = std::function<std::unique_ptr<TForm1>(TimerScheduler& scheduler)>;

// What the running program keeps while its message loop runs: the texts in the user's
// language, the scheduler of the phase timers, and the main form shown over them (Form1).
class RunningProgram {
 public:
  RunningProgram();
  // Closes, then lets the texts go.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Closes the form and stops its timers; the texts stay, for an error box to come.
  void Close();

  std::unique_ptr<Translations> translations;
  std::unique_ptr<TimerScheduler> scheduler;
  std::unique_ptr<TForm1> form;
};

// The main form over scheduler, its clock the wall clock's seconds.
std::unique_ptr<TForm1> MakeForm(TimerScheduler& scheduler);

// The program once its application object exists, up to its message loop: loads the texts in
// the user's language (see Translations), names the application after its program file, reads
// the start state from args (the arguments after the program's name) and from the launcher,
// makes the main form and shows it as asked. Whatever a step throws is shown in the error box
// instead, and the result is then empty.
std::unique_ptr<RunningProgram> StartProgram(std::span<const char* const> args,
                                             const FormMaker& makeForm);

// StartProgram, then the message loop until the form is closed. Whatever the loop throws is shown
// in the error box too, and the program then ends. Returns the exit code: always 0.
int RunProgram(std::span<const char* const> args, const FormMaker& makeForm);
