#pragma once

#include <sys/types.h>

#include <string>

// A program started without arguments, in the environment of this process. It is ended and
// reaped when this object goes, so no run of a benchmark outlives it.
class RunningProgram {
 public:
  // Throws std::runtime_error when the program cannot be started.
  explicit RunningProgram(const std::string& path);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }

  // Whether the program has ended by itself (then it is reaped).
  bool Exited();

  // Ends the program with SIGTERM and waits for it.
  void Stop();

 private:
  pid_t pid_ = 0;
};
