// The program's start-up, memory and idle cost against the floor: a bare Qt window with the
// same flags (zentavo-bench-bare). Both are launched in pairs, the order swapping from pair to
// pair so that a drift in the machine's load weighs on both alike, and these figures are
// taken from each launch:
//
//   - launch to window mapped: the window and the window manager's frame around it viewable;
//   - launch to first full frame: the whole client area drawn, and for the program every
//     control inside it (banner, board, progress bar) showing its picture;
//   - CPU time to first full frame: the same stretch without the time spent waiting for a
//     CPU, so it stays comparable when the machine is busy (read as the frame is seen);
//   - peak memory: VmHWM, read a moment after the first frame;
//   - idle wake-ups: over a stretch with the window active and nothing running, how often
//     the process's threads woke up (see VoluntarySleeps); taken in the first few pairs
//     only, as each costs the whole stretch.
//
// Prints, for each figure but the wake-ups, the medians of both and the median and spread of
// the per-pair ratios program / bare; the wake-ups, whose floor is 0, as the counts. Needs a
// display with a window manager (bench/run.sh provides one).
//
//   zentavo-bench-launch BARE PROGRAM [--pairs N] [--idle-pairs N] [--idle-seconds S]

#include <CLI/CLI.hpp>
#include <QRect>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/launch_watch.h"
#include "bench/process_figures.h"
#include "form/form_description.h"

namespace {

// How long after the first frame the peak memory is read: long enough for the work that
// follows a first paint (the window manager's focus, a second expose) to have happened.
constexpr std::chrono::milliseconds kMemorySettle{300};
// How long the window is left active before its wake-ups are counted.
constexpr std::chrono::seconds kIdleSettle{1};

struct Options {
  std::string barePath;
  std::string programPath;
  int pairs = 31;
  int idlePairs = 3;
  double idleSeconds = 10;
};

struct Subject {
  std::string path;
  FramePainted painted;
};

struct RunFigures {
  double mappedMs = 0;
  double framedMs = 0;
  double cpuMs = 0;
  double peakMib = 0;
  std::optional<long> wakeUps;
};

const QRect kClientArea({0, 0}, kFormClientSize);

// The bare window's first frame: its black background over the whole client area.
bool BareFramePainted(const ClientImage& image) {
  return image.Covered(kClientArea);
}

// The program's first full frame: the whole client area drawn, and every control that lies
// inside it showing something other than black.
bool ProgramFramePainted(const ClientImage& image) {
  if (!image.Covered(kClientArea)) return false;
  return std::ranges::all_of(FormDescription(), [&image](const ControlDescription& control) {
    return !kClientArea.contains(control.rect) || image.ShowsContent(control.rect);
  });
}

// One launch of the subject; the wake-ups are counted only when idleSeconds is above 0.
RunFigures Run(LaunchWatch& watch, const Subject& subject, double idleSeconds) {
  Launch launch = watch.Start(subject.path, kFormCaption, subject.painted);
  RunFigures figures;
  figures.mappedMs = launch.mappedMs;
  figures.framedMs = launch.framedMs;
  figures.cpuMs = CpuMs(launch.program->Pid());
  std::this_thread::sleep_for(kMemorySettle);
  figures.peakMib = PeakResidentKib(launch.program->Pid()) / 1024.0;
  if (idleSeconds > 0) {
    watch.Activate(launch.window);
    std::this_thread::sleep_for(kIdleSettle);
    const long before = VoluntarySleeps(launch.program->Pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    figures.wakeUps = VoluntarySleeps(launch.program->Pid()) - before;
  }
  watch.Stop(launch);
  return figures;
}

// The q-quantile (0 <= q <= 1) of values, interpolating between neighbours.
double Quantile(std::vector<double> values, double q) {
  std::ranges::sort(values);
  const double at = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  if (below + 1 >= values.size()) return values.back();
  return values[below] + (at - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string oneMinute;
  in >> oneMinute;
  return oneMinute;
}

// One line of the table: the medians of both, then the median, quartiles and range of the
// per-pair ratios.
void PrintRatioLine(const char* figure, const std::vector<double>& bare,
                    const std::vector<double>& program) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < bare.size(); ++i) ratios.push_back(program[i] / bare[i]);
  std::printf("%-32s %8.1f %8.1f   %5.2fx   %4.2f-%4.2f   %4.2f-%4.2f\n", figure,
              Quantile(bare, 0.5), Quantile(program, 0.5), Quantile(ratios, 0.5),
              Quantile(ratios, 0.25), Quantile(ratios, 0.75), *std::ranges::min_element(ratios),
              *std::ranges::max_element(ratios));
}

void PrintWakeUps(const Options& options, const std::vector<RunFigures>& bare,
                  const std::vector<RunFigures>& program) {
  const auto counts = [](const std::vector<RunFigures>& runs) {
    std::string text;
    for (const RunFigures& run : runs) {
      if (run.wakeUps) text += " " + std::to_string(*run.wakeUps);
    }
    return text;
  };
  std::printf(
      "idle wake-ups over %g s with the window active, one count per launch of the "
      "first %d pair(s):\n",
      options.idleSeconds, std::min(options.idlePairs, options.pairs));
  std::printf("  bare:%s\n  program:%s\n", counts(bare).c_str(), counts(program).c_str());
}

void Print(const Options& options, const std::vector<RunFigures>& bare,
           const std::vector<RunFigures>& program) {
  const auto column = [](const std::vector<RunFigures>& runs, double RunFigures::*figure) {
    std::vector<double> values;
    for (const RunFigures& run : runs) values.push_back(run.*figure);
    return values;
  };
  std::printf("%-32s %8s %8s   %6s   %9s   %9s\n", "", "bare", "program", "ratio", "p25-p75",
              "min-max");
  PrintRatioLine("launch -> window mapped, ms", column(bare, &RunFigures::mappedMs),
                 column(program, &RunFigures::mappedMs));
  PrintRatioLine("launch -> first full frame, ms", column(bare, &RunFigures::framedMs),
                 column(program, &RunFigures::framedMs));
  PrintRatioLine("CPU time to first full frame, ms", column(bare, &RunFigures::cpuMs),
                 column(program, &RunFigures::cpuMs));
  PrintRatioLine("peak memory (VmHWM), MiB", column(bare, &RunFigures::peakMib),
                 column(program, &RunFigures::peakMib));
  if (options.idlePairs > 0) PrintWakeUps(options, bare, program);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Launches the program and a bare Qt window with the same flags in pairs and "
      "prints their start-up, memory and idle figures with the per-pair ratios.",
      "zentavo-bench-launch"};
  Options options;
  app.add_option("BARE", options.barePath, "The bare window program")->required();
  app.add_option("PROGRAM", options.programPath, "The program")->required();
  app.add_option("--pairs", options.pairs, "Launches of each, in pairs")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--idle-pairs", options.idlePairs, "Pairs in which wake-ups are counted")
      ->check(CLI::Range(0, 1000))
      ->capture_default_str();
  app.add_option("--idle-seconds", options.idleSeconds, "How long wake-ups are counted")
      ->check(CLI::Range(0.1, 3600.0))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    LaunchWatch watch;
    const std::array<Subject, 2> subjects = {Subject{options.barePath, BareFramePainted},
                                             Subject{options.programPath, ProgramFramePainted}};
    std::array<std::vector<RunFigures>, 2> figures;
    const std::string loadBefore = LoadAverage();
    for (int pair = 0; pair < options.pairs; ++pair) {
      const double idleSeconds = pair < options.idlePairs ? options.idleSeconds : 0;
      // The bare window goes first in even pairs, the program in odd ones.
      for (const int which : pair % 2 == 0 ? std::array{0, 1} : std::array{1, 0}) {
        figures[which].push_back(Run(watch, subjects[which], idleSeconds));
      }
    }
    std::printf(
        "%s against the bare window %s: %d pairs, order alternating; load average %s "
        "before, %s after\n",
        options.programPath.c_str(), options.barePath.c_str(), options.pairs, loadBefore.c_str(),
        LoadAverage().c_str());
    Print(options, figures[0], figures[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentavo-bench-launch: %s\n", error.what());
    return 1;
  }
  return 0;
}
