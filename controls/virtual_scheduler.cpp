/*
 * Runs timers in virtual time, where the clock moves by running ticks or by being set, not by
 * waiting. Each joined timer has an entry whose due time is empty while it is disarmed. RunUntil
 * has RunNext take the earliest due entry again and again, and a tick may itself arm or disarm
 * timers.
 */
#include "controls/virtual_scheduler.h"

#include <algorithm>
#include <stdexcept>

void VirtualScheduler::SetNow(std::uint64_t t) {
  now_ = std::max(now_, t);
}

VirtualScheduler::Entry* VirtualScheduler::Find(const TTimer& timer) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.timer == &timer; });
  if (it == entries_.end()) throw std::logic_error("timer is not known to this scheduler");
  return &*it;
}

VirtualScheduler::Entry* VirtualScheduler::Earliest() {
  Entry* earliest = nullptr;
  for (Entry& e : entries_) {
    // Strictly earlier only: of ticks due at the same ms the first-joined timer goes first.
    if (e.due && (!earliest || *e.due < *earliest->due)) earliest = &e;
  }
  return earliest;
}

std::optional<std::uint64_t> VirtualScheduler::NextDue() const {
  std::optional<std::uint64_t> next;
  for (const Entry& e : entries_) {
    if (e.due && (!next || *e.due < *next)) next = e.due;
  }
  return next;
}

bool VirtualScheduler::RunNext() {
  Entry* entry = Earliest();
  if (!entry) return false;
  // If SetNow has jumped past a due time, the late tick runs at the present time and its next
  // period counts from there.
  now_ = std::max(now_, *entry->due);
  TTimer& timer = *entry->timer;
  // The next period starts now; a tick that changes the timer re-arms or disarms it.
  entry->due = now_ + timer.Interval();
  // entry is not used after this call, as a tick may add or remove timers and so change entries_.
  timer.Tick();
  return true;
}

void VirtualScheduler::RunUntil(std::uint64_t t) {
  while (true) {
    const auto next = NextDue();
    // A tick due exactly at t still runs.
    if (!next || *next > t) break;
    RunNext();
  }
  SetNow(t);
}

void VirtualScheduler::Add(TTimer& timer) {
  entries_.push_back({&timer, std::nullopt});
}

void VirtualScheduler::Remove(TTimer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

void VirtualScheduler::Arm(TTimer& timer) {
  Find(timer)->due = now_ + timer.Interval();
}

void VirtualScheduler::Disarm(TTimer& timer) {
  Find(timer)->due.reset();
}
