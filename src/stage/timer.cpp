#include "stage/timer.h"

namespace stage {

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Rearm();
}

void Timer::SetInterval(std::uint32_t milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Rearm();
}

void Timer::Tick() {
  if (on_timer_) on_timer_();
}

// Enabling and a new interval both time afresh from now.
void Timer::Rearm() {
  if (Running()) {
    StartTicking(interval_);
  } else {
    StopTicking();
  }
}

}  // namespace stage
