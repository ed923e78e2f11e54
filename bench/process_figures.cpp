#include "bench/process_figures.h"

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// The number after "KEY:" in a /proc status file, or -1 when the file or the key is absent.
long StatusField(const std::filesystem::path& status, const std::string& key) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

}  // namespace

long PeakResidentKib(pid_t pid) {
  const long kib = StatusField("/proc/" + std::to_string(pid) + "/status", "VmHWM");
  if (kib < 0) throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
  return kib;
}

double CpuMs(pid_t pid) {
  // The process's CPU clock counts its threads that have ended too, which the threads listed
  // under /proc/PID/task do not.
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
    throw std::runtime_error("no CPU time for process " + std::to_string(pid));
  }
  return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

long VoluntarySleeps(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  long sum = 0;
  // A thread that ends while the folder is read simply drops out of the sum.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    sum += std::max(0L, StatusField(task.path() / "status", "voluntary_ctxt_switches"));
  }
  if (error) throw std::runtime_error("no threads listed for process " + std::to_string(pid));
  return sum;
}
