/*
 * Opens files with POSIX open; O_CLOEXEC closes the descriptor on exec.
 */
#include <fcntl.h>

#include "tools/replay/system_io.h"

int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void UseBinaryStandardStreams() {}
