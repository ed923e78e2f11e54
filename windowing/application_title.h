#pragma once

#include <QString>

// The application's title, from the program file's path: its name without folder and
// extension, every character after the first in lower case ("/opt/bin/ZenTavo.exe" ->
// "Zentavo", "zentavo" stays "zentavo"). It names the application, and with it the window's
// class and the error box's caption.
QString ApplicationTitle(const QString& programPath);
