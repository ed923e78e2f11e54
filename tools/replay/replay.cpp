#include "tools/replay/replay.h"

#include <nlohmann/json.hpp>

#include "controls/virtual_scheduler.h"
#include "logic/form_logic.h"

namespace {

using Json = nlohmann::ordered_json;

void Perform(FormLogic& logic, ScriptEvent& event) {
  FormState& form = logic.controls;
  switch (event.kind) {
    case ScriptEvent::Kind::Click:
      logic.ClickNumber(event.number);
      break;
    case ScriptEvent::Kind::Predict:
      form.Prediction.Click();
      break;
    case ScriptEvent::Kind::Clear:
      form.ClearField.Click();
      break;
    case ScriptEvent::Kind::Win:
      form.WinClick.Click();
      break;
    case ScriptEvent::Kind::Text: {
      TMemo* lists[] = {&form.Memo1, &form.Memo2, &form.Memo3,
                        &form.Memo4, &form.Memo5, &form.Memo6};
      lists[event.number - 1]->SetText(std::move(event.text));
      break;
    }
  }
}

// Writes text as a JSON string, escaped as nlohmann::json escapes it: a quote, a backslash
// and the controls below U+0020 only, with the short forms where JSON has them. The text is
// valid UTF-8, which stands as it is.
void WriteJsonString(std::ostream& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  std::size_t plain = 0;  // the start of the run not yet written
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.write(text.data() + plain, static_cast<std::streamsize>(i - plain));
    plain = i + 1;
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\b':
        out << "\\b";
        break;
      case '\f':
        out << "\\f";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      case '\t':
        out << "\\t";
        break;
      default:
        out << "\\u00" << kHex[c >> 4] << kHex[c & 0xF];
    }
  }
  out.write(text.data() + plain, static_cast<std::streamsize>(text.size() - plain));
  out << '"';
}

// Writes the entries of memo as a JSON array, one entry at a time, so that a list of any
// length costs no memory beyond its own.
void WriteEntries(std::ostream& out, const TMemo& memo) {
  out << '[';
  bool first = true;
  memo.VisitEntries([&](std::string_view entry) {
    if (!first) out << ',';
    first = false;
    WriteJsonString(out, entry);
  });
  out << ']';
}

Json TimerState(const TTimer& timer) {
  return {{"enabled", timer.Enabled()}, {"interval", timer.Interval()}, {"tag", timer.Tag}};
}

// The final line: the board, the tally and the timers, then the pools written as they are read.
void WriteFinalState(std::ostream& out, const FormState& form, std::uint64_t t) {
  Json lit = Json::array();
  for (int n = 0; n < kBoardSize; ++n) {
    if (form.Field_light[n].Visible()) lit.push_back(n);
  }
  Json state;
  state["t"] = t;
  state["lit"] = lit;
  state["progress"] = form.ProgressBar1.Position();
  state["label2"] = form.Label2.Caption();
  state["hits"] = form.WinClick.Tag;
  state["gauge"] = form.CGauge1.Progress();
  state["gaugeColor"] = ColorName(form.CGauge1.ForeColor());
  state["timers"] =
      Json::array({TimerState(form.Timer1), TimerState(form.Timer2), TimerState(form.Timer3)});
  std::string head = state.dump();
  head.pop_back();  // the closing brace, which comes after the pools
  out << head << ",\"pools\":[";
  WriteEntries(out, form.Memo4);
  out << ',';
  WriteEntries(out, form.Memo5);
  out << ',';
  WriteEntries(out, form.Memo6);
  out << "]}\n";
}

}  // namespace

void Replay(std::vector<ScriptEvent> events, const ReplayOptions& options, std::ostream& out) {
  VirtualScheduler scheduler;
  // Unsigned arithmetic: the sum wraps mod 2^64, which leaves its value mod 2^32 intact.
  FormLogic logic(
      scheduler, [&] { return static_cast<std::int64_t>(options.epoch + scheduler.Now() / 1000); });
  const auto ticks = logic.cycle.OnTick.Follow([&](const TickReport& tick) {
    // The drawn entry is written as it is read: an entry may be as long as its list.
    const Json report = {{"t", scheduler.Now()},
                         {"tick", tick.phase},
                         {"interval", tick.interval},
                         {"index", tick.index}};
    std::string head = report.dump();
    head.pop_back();  // the closing brace, which comes after the entry
    out << head << ",\"drawn\":";
    WriteJsonString(out, tick.drawn);
    out << "}\n";
  });

  std::uint64_t last = 0;
  auto next = events.begin();
  while (true) {
    const auto due = scheduler.NextDue();
    const bool haveEvent = next != events.end();
    if (!haveEvent && !due) break;
    // Events go before ticks due at the same ms.
    const bool runEvent = haveEvent && (!due || next->ms <= *due);
    const std::uint64_t t = runEvent ? next->ms : *due;
    if (options.until && t > *options.until) break;
    if (runEvent) {
      scheduler.SetNow(t);
      Perform(logic, *next++);
    } else {
      scheduler.RunNext();
    }
    last = t;
  }
  if (options.until) last = *options.until;

  WriteFinalState(out, logic.controls, last);
}
