#pragma once

#include <array>
#include <streambuf>
#include <string>

// A stream buffer that reads a file descriptor through a fixed buffer, so that reading input
// of any length costs the same memory. A read that fails throws ScriptError, naming the input
// as name and saying why; a stream with badbit in its exceptions() passes that on.
class FdInput final : public std::streambuf {
 public:
  FdInput(int fd, std::string name);

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::string name_;
  std::array<char, 65536> buffer_;
};
