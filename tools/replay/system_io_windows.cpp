/*
 * Uses the C runtime's descriptor calls, with binary mode for opened files and standard streams
 * alike.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tools/replay/system_io.h"

int OpenForReading(const std::string& path) {
  return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void UseBinaryStandardStreams() {
  ::_setmode(_fileno(stdin), _O_BINARY);
  ::_setmode(_fileno(stdout), _O_BINARY);
}
