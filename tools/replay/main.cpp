// zentavo-replay: runs the predictions that given clicks produce, in virtual time, and
// prints every draw and the final state as JSON lines.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <utility>

#include "tools/replay/closed_output.h"
#include "tools/replay/fd_input.h"
#include "tools/replay/fd_output.h"
#include "tools/replay/quote.h"
#include "tools/replay/replay.h"
#include "tools/replay/script.h"
#include "tools/replay/system_io.h"

namespace {

// Exit statuses besides 0. Bad input and failures of the tool itself (such as memory running
// out) share one status; output that could not be written has its own.
constexpr int kFailure = 2;
constexpr int kOutputFailure = 1;

// The longest CLI11 message printed, in characters; it quotes the arguments it names.
constexpr std::size_t kMaxUsageMessageChars = 200;

int Fail(const std::string& message) {
  std::cerr << "zentavo-replay: " << message << '\n';
  return kFailure;
}

// A reader that closed the pipe early wanted no more: that ends the tool without a word, with
// the status ClosedOutputStatus gives.
int OutputFailed(int error) {
  if (error == EPIPE) return ClosedOutputStatus(kOutputFailure);
  std::cerr << "zentavo-replay: cannot write the output: " << std::strerror(error) << '\n';
  return kOutputFailure;
}

// Reads the script from fd, a line at a time.
std::vector<ScriptEvent> ReadScript(int fd, const std::string& name) {
  FdInput buffer(fd, name);
  std::istream in(&buffer);
  in.exceptions(std::ios::badbit);
  return ParseScript(in);
}

// The script named by path, or standard input when there is no path or it is "-". An empty
// path names no file, so it cannot be opened like any other.
std::vector<ScriptEvent> ReadScript(const std::optional<std::string>& path) {
  if (!path || *path == "-") return ReadScript(STDIN_FILENO, "standard input");
  const int fd = OpenForReading(*path);
  if (fd < 0) {
    throw ScriptError(0, "cannot open " + QuoteInput(*path) + ": " + std::strerror(errno));
  }
  try {
    std::vector<ScriptEvent> events = ReadScript(fd, QuoteInput(*path));
    ::close(fd);
    return events;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

int Run(int argc, char** argv) {
  // The output is the same bytes everywhere, and a script's "\r\n" line ends are read as such.
  UseBinaryStandardStreams();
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
  const CLI::Option* scriptOption =
      app.add_option("SCRIPT", scriptPath,
                     "Script of 'MS COMMAND [ARGS]' lines; standard input when absent or '-'");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(EscapeInput(e.what(), kMaxUsageMessageChars) + " (see --help)");
  }

  ReplayOptions options;
  if (!ParseUnsigned(epoch, 0x7FFFFFFFFFFFFFFF, options.epoch)) {
    return Fail("--epoch must be a whole number from 0 to 9223372036854775807, got " +
                QuoteInput(epoch));
  }
  if (*untilOption) {
    std::uint64_t value = 0;
    if (!ParseUnsigned(until, kMaxScriptMs, value)) {
      return Fail("--until must be a whole number of ms, got " + QuoteInput(until));
    }
    options.until = value;
  }

  std::vector<ScriptEvent> events;
  try {
    events = ReadScript(*scriptOption ? std::optional(scriptPath) : std::nullopt);
  } catch (const ScriptError& e) {
    return Fail(e.what());
  }

  // The script is read whole before the run, so bad input leaves standard output empty. The
  // run writes each line as it is produced; the first write that fails stops it.
  FdOutput buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  try {
    Replay(std::move(events), options, out);
    out.flush();
  } catch (const std::ios_base::failure&) {
    if (buffer.error() == 0) throw;
    return OutputFailed(buffer.error());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever else fails is no fault of the input: one line and status 2 rather than an abort.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "zentavo-replay: out of memory\n";
  } catch (const std::exception& e) {
    return Fail(EscapeInput(e.what(), kMaxUsageMessageChars));
  }
  return kFailure;
}
