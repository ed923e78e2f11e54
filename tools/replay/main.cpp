// zentavo-replay: runs the predictions that given clicks produce, in virtual time, and
// prints every draw and the final state as JSON lines.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tools/replay/replay.h"
#include "tools/replay/script.h"

namespace {

constexpr int kUsageError = 2;

int Fail(const std::string& message) {
  std::cerr << "zentavo-replay: " << message << '\n';
  return kUsageError;
}

// Everything that can be read from fd. A read error is an error, not an end of input, so a
// closed or unreadable standard input is reported rather than taken for an empty script.
std::string ReadAll(int fd, const std::string& name) {
  std::string data;
  std::array<char, 65536> buffer;
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) return data;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ScriptError(0, "cannot read " + name + ": " + std::strerror(errno));
    }
    data.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

std::vector<ScriptEvent> ReadScript(const std::string& path) {
  std::string text;
  if (path.empty() || path == "-") {
    text = ReadAll(STDIN_FILENO, "standard input");
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ScriptError(0, "cannot open " + path + ": " + std::strerror(errno));
    try {
      text = ReadAll(fd, path);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
  }
  std::istringstream in(text);
  return ParseScript(in);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Runs the predictions that a script of clicks produces, in virtual time, and prints each "
      "draw and the final state as JSON lines.",
      "zentavo-replay"};
  app.set_version_flag("--version", std::string("zentavo-replay ") + ZENTAVO_VERSION);

  std::string epoch;
  std::string until;
  std::string scriptPath;
  app.add_option("--epoch", epoch, "Clock seconds since 1970 at virtual time 0 (0 to 2^63-1)")
      ->required()
      ->option_text("SECONDS");
  const CLI::Option* untilOption =
      app.add_option("--until", until, "Run only what is due at or before this ms")
          ->option_text("MS");
  app.add_option("SCRIPT", scriptPath,
                 "Script of 'MS COMMAND [ARGS]' lines; standard input when absent or '-'");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(std::string(e.what()) + " (see --help)");
  }

  ReplayOptions options;
  if (!ParseUnsigned(epoch, 0x7FFFFFFFFFFFFFFF, options.epoch)) {
    return Fail("--epoch must be a whole number from 0 to 9223372036854775807, got '" + epoch +
                "'");
  }
  if (*untilOption) {
    std::uint64_t value = 0;
    if (!ParseUnsigned(until, kMaxScriptMs, value)) {
      return Fail("--until must be a whole number of ms, got '" + until + "'");
    }
    options.until = value;
  }

  try {
    const std::vector<ScriptEvent> events = ReadScript(scriptPath);
    // The whole output is built first so that a failure leaves standard output empty.
    std::ostringstream out;
    Replay(events, options, out);
    std::cout << out.str() << std::flush;
  } catch (const ScriptError& e) {
    return Fail(e.what());
  }
  return 0;
}
