/*
 * Ignores the given status; with SIGPIPE as 13 the result is 141.
 */
#include <csignal>

#include "tools/replay/closed_output.h"

int ClosedOutputStatus(int) {
  return 128 + SIGPIPE;
}
