/*
 * Collects characters and passes them to write() when the buffer fills or the stream is flushed.
 * Destruction does not flush, so the owner must.
 */
#include "tools/replay/fd_output.h"

#include <unistd.h>

#include <cerrno>

FdOutput::FdOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FdOutput::Drain() {
  // The first failure is final: later calls fail without writing again.
  if (error_ != 0) return false;
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // write() may take only part, so the loop goes on with the rest.
    next += n;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutput::sync() {
  return Drain() ? 0 : -1;
}
