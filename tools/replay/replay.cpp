#include "tools/replay/replay.h"

#include <nlohmann/json.hpp>

#include "platform/virtual_scheduler.h"
#include "tally/form_logic.h"

namespace {

using Json = nlohmann::ordered_json;

void Perform(FormLogic& logic, const ScriptEvent& event) {
  FormControls& form = logic.controls;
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
      lists[event.number - 1]->SetText(event.text);
      break;
    }
  }
}

Json Entries(const TMemo& memo) {
  Json entries = Json::array();
  for (int i = 0; i < memo.Count(); ++i) entries.push_back(memo.Strings(i));
  return entries;
}

Json TimerState(const TTimer& timer) {
  return {{"enabled", timer.Enabled()}, {"interval", timer.Interval()}, {"tag", timer.Tag}};
}

Json FinalState(const FormControls& form, std::uint64_t t) {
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
  state["pools"] = Json::array({Entries(form.Memo4), Entries(form.Memo5), Entries(form.Memo6)});
  return state;
}

}  // namespace

void Replay(const std::vector<ScriptEvent>& events, const ReplayOptions& options,
            std::ostream& out) {
  VirtualScheduler scheduler;
  // Unsigned arithmetic: the sum wraps mod 2^64, which leaves its value mod 2^32 intact.
  FormLogic logic(
      scheduler, [&] { return static_cast<std::int64_t>(options.epoch + scheduler.Now() / 1000); });
  logic.cycle.OnTick = [&](const TickReport& tick) {
    out << Json{{"t", scheduler.Now()},
                {"tick", tick.phase},
                {"interval", tick.interval},
                {"index", tick.index},
                {"drawn", tick.drawn}}
               .dump()
        << '\n';
  };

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

  out << FinalState(logic.controls, last).dump() << '\n';
}
