#pragma once

#include <string>

// Opens the file at path for reading as a file descriptor that programs started later do not
// inherit. Returns -1 with errno set when it cannot.
int OpenForReading(const std::string& path);

// Makes standard input and output carry bytes as they are. Windows opens them in text mode,
// which writes every "\n" as "\r\n" and ends input at a Ctrl+Z; POSIX systems have no such
// mode, and there this does nothing.
void UseBinaryStandardStreams();
