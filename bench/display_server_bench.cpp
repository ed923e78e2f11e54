// What choosing the display server adds to start-up. In a Wayland session with DISPLAY set,
// the program probes the X display once (a connection with its set-up, then a disconnect);
// outside a Wayland session it only reads four variables. Needs a display (bench/run.sh
// provides one when there is none).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "windowing/display_server.h"

namespace {

void ProbeXDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !XDisplayReachable(display)) {
    state.SkipWithError("no X display: run this under bench/run.sh");
    return;
  }
  const std::string name = display;
  for (auto _ : state) benchmark::DoNotOptimize(XDisplayReachable(name));
}
BENCHMARK(ProbeXDisplay)->Unit(benchmark::kMicrosecond);

void ChooseOutsideWayland(benchmark::State& state) {
  const SessionVariables session{"", ":0", "", "x11"};
  const auto probe = [](const std::string&) { return true; };
  for (auto _ : state) benchmark::DoNotOptimize(ChooseDisplayServer(session, probe));
}
BENCHMARK(ChooseOutsideWayland);

}  // namespace
