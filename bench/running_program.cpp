/*
 * Starts a child process and reaps it, with pid_ at 0 meaning that no child is left to wait for.
 */
#include "bench/running_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

RunningProgram::RunningProgram(const std::string& path) {
  std::string program = path;
  char* const args[] = {program.data(), nullptr};
  if (const int error = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, args, environ)) {
    pid_ = 0;
    throw std::runtime_error("cannot start " + path + ": " + std::strerror(error));
  }
}

RunningProgram::~RunningProgram() {
  Stop();
}

bool RunningProgram::Exited() {
  if (pid_ == 0) return true;
  // WNOHANG makes waitpid return 0 at once while the child still runs.
  if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
  pid_ = 0;
  return true;
}

void RunningProgram::Stop() {
  if (pid_ == 0) return;
  kill(pid_, SIGTERM);
  // Without this wait the ended child would stay a zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}
