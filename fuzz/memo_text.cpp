// The toolkit-free list text against a plain reference of the same rule: lines split at
// '\n', an empty last line no entry. The input is a text and then a series of reads, deletes
// and replacements, each checked against the reference.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/memo.h"

namespace {

// The lines of text: one more than its line breaks.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

int EntryCount(const std::vector<std::string>& lines) {
  return static_cast<int>(lines.size()) - (lines.back().empty() ? 1 : 0);
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string text = input.ConsumeRandomLengthString(4096);
  TMemo memo(text);
  std::vector<std::string> lines = SplitLines(text);
  while (input.remaining_bytes() > 0) {
    const int count = EntryCount(lines);
    Check(memo.Count() == count);
    // Any displayed line, the empty last one included.
    const int i = input.ConsumeIntegralInRange(0, static_cast<int>(lines.size()) - 1);
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        Check(memo.Strings(i) == lines[static_cast<std::size_t>(i)]);
        break;
      case 1:
        // The last line goes without its break; any other line takes its break with it.
        memo.Delete(i);
        if (static_cast<std::size_t>(i) + 1 == lines.size()) {
          lines.back().clear();
        } else {
          lines.erase(lines.begin() + i);
        }
        Check(memo.Text() == JoinLines(lines));
        break;
      case 2: {
        std::vector<std::string> seen;
        memo.VisitEntries([&](std::string_view entry) { seen.emplace_back(entry); });
        Check(seen == std::vector<std::string>(lines.begin(), lines.begin() + count));
        break;
      }
      default:
        text = input.ConsumeRandomLengthString(4096);
        memo.SetText(text);
        lines = SplitLines(text);
    }
  }
  Check(memo.Text() == JoinLines(lines));
  return 0;
}
