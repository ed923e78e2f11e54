#include "tools/replay/fd_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "tools/replay/script.h"

FdInput::FdInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

// A read error is an error, not an end of input, so a closed or unreadable standard input is
// reported rather than taken for an empty script.
FdInput::int_type FdInput::underflow() {
  while (true) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n == 0) return traits_type::eof();
    if (n > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
      return traits_type::to_int_type(buffer_[0]);
    }
    if (errno != EINTR) {
      throw ScriptError(0, "cannot read " + name_ + ": " + std::strerror(errno));
    }
  }
}
