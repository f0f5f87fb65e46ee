/*
 * Turns periodic wake-ups into ticks at evenly spaced due times. A changed setting goes through
 * Rearm, which sets the first due time and starts or stops the wake-up. Wake then runs what is
 * due, moving next_due_ on one interval per tick.
 */
#include "stage/timer.h"

#include <algorithm>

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

void Timer::Wake() {
  const Clock::time_point now = Now();
  const std::chrono::milliseconds interval{interval_};
  const Clock::duration catch_up = std::max<Clock::duration>(kCatchUpLimit, 2 * interval);
  if (now - next_due_ > catch_up) {
    // With a 100 ms interval catch_up is 200 ms: a tick 450 ms late moves on by 250 / 100 * 100 +
    // 100 = 300 ms, which leaves it 150 ms late and in step with the earlier ticks.
    next_due_ += (now - next_due_ - catch_up) / interval * interval + interval;
  }
  const std::uint64_t arming = arming_;
  while (next_due_ <= now + EarlyWake()) {
    // Moved on before the handler runs, because a handler that re-times this timer sets next_due_
    // through Rearm.
    next_due_ += interval;
    if (on_timer_) on_timer_();
    if (arming_ != arming) return;
  }
}

// Enabling and a new interval both time afresh from now.
void Timer::Rearm() {
  ++arming_;
  if (Running()) {
    next_due_ = Now() + std::chrono::milliseconds(interval_);
    StartTicking(std::max(interval_, granularity_));
  } else {
    StopTicking();
  }
}

}  // namespace stage
