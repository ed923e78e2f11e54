#pragma once

#include <QString>
#include <exception>
#include <functional>

// The error box's text for an exception's message: the message, with "." appended when it is
// not empty and its last character sorts after "." ("boom" -> "boom.", "done." and "stop!"
// stay as they are).
QString ErrorBoxText(const QString& message);

// Shows the error box for a caught exception and waits until it is closed: stop icon, an OK
// button, captioned with the application's name, and ErrorBoxText of the exception's message.
// A thrown object that is not a std::exception has an empty message. On a web page it opens the
// box and returns at once.
void ShowErrorBox(std::exception_ptr error);

// Runs a handler of the form's logic on behalf of a Qt event (a click, a key, a timer tick).
// Whatever it throws is shown in the error box, and the event loop then goes on. The
// exception must be caught here: Qt's GUI libraries are built without exception support, so
// an exception passing through their frames would skip their clean-up.
void RunHandler(const std::function<void()>& handler);
