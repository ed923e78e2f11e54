#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/timer.h"
#include "ui/unit1.h"

// Makes the main form over the scheduler that runs its phase timers. It may throw.
using FormMaker = std::function<std::unique_ptr<TForm1>(TimerScheduler& scheduler)>;

// The program once its application object exists: loads the texts in the user's language
// (see Translations), names the application after its program file, reads the start state from
// args (the arguments after the program's name) and from the launcher, makes the main form,
// shows it as asked and runs the message loop until the form is closed. Whatever a step throws
// is shown in the error box instead, and the program then ends. Returns the exit code: always 0.
int RunProgram(std::span<const char* const> args, const FormMaker& makeForm);
