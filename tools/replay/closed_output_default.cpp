/*
 * Hands the given status back unchanged, so EPIPE is no special case.
 */
#include "tools/replay/closed_output.h"

int ClosedOutputStatus(int outputFailure) {
  return outputFailure;
}
