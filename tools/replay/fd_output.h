#pragma once

#include <array>
#include <streambuf>

// A stream buffer that writes to a file descriptor through a fixed buffer, so that output of
// any length costs the same memory. A write that fails ends the stream (the stream goes bad)
// and leaves its errno in error().
class FdOutput final : public std::streambuf {
 public:
  explicit FdOutput(int fd);

  // The errno of the write that failed, 0 while none has.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes out what is buffered. Returns false when a write fails.
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 65536> buffer_;
};
