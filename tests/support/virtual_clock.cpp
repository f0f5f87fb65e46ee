#include "virtual_clock.h"

#include <algorithm>

namespace scene {

VirtualTimer* VirtualClock::NextDue() const {
  VirtualTimer* next = nullptr;
  for (VirtualTimer* timer : timers_) {
    if (timer->Running() && (next == nullptr || timer->NextDue() < next->NextDue())) next = timer;
  }
  return next;
}

void VirtualClock::Advance(std::uint64_t milliseconds) {
  const std::uint64_t until = now_ + milliseconds;
  for (VirtualTimer* next = NextDue(); next != nullptr && next->NextDue() <= until;
       next = NextDue()) {
    now_ = std::max(now_, next->NextDue());
    next->DeliverTick();
  }
  now_ = until;
}

bool VirtualClock::RunNextTick() {
  VirtualTimer* next = NextDue();
  if (next == nullptr) return false;
  now_ = std::max(now_, next->NextDue());
  next->DeliverTick();
  return true;
}

VirtualTimer::VirtualTimer(VirtualClock& clock, bool enabled, std::uint32_t interval,
                           std::uint32_t granularity)
    : Timer(granularity), clock_(clock) {
  clock_.timers_.push_back(this);
  SetInterval(interval);
  SetEnabled(enabled);
}

VirtualTimer::~VirtualTimer() {
  std::erase(clock_.timers_, this);
}

void VirtualTimer::DeliverTick() {
  // A late wake-up, after a stall, is followed by the next one a period on:
  // the wake-ups it missed are not made up.
  next_due_ = std::max(next_due_, clock_.Now()) + period_;
  ++ticks_;
  Wake();
}

}  // namespace scene
