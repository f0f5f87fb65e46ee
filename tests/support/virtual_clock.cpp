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
    now_ = next->NextDue();
    next->Tick();
  }
  now_ = until;
}

bool VirtualClock::RunNextTick() {
  VirtualTimer* next = NextDue();
  if (next == nullptr) return false;
  now_ = next->NextDue();
  next->Tick();
  return true;
}

VirtualTimer::VirtualTimer(VirtualClock& clock, bool enabled, std::uint32_t interval)
    : clock_(clock), enabled_(enabled), interval_(interval) {
  clock_.timers_.push_back(this);
  Restart();
}

VirtualTimer::~VirtualTimer() {
  std::erase(clock_.timers_, this);
}

void VirtualTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) Restart();
}

void VirtualTimer::SetInterval(std::uint32_t milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void VirtualTimer::Tick() {
  next_due_ += interval_;
  ++ticks_;
  Fire();
}

}  // namespace scene
