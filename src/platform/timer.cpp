#include "timer.h"

#include "application.h"
#include "picture/error.h"

namespace platform {

Timer::Timer(bool enabled, std::uint32_t interval) : enabled_(enabled), interval_(interval) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { RunHandler([this] { Fire(); }); });
  Rearm();
}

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

// Starting a running QTimer restarts its timing from now, which is what both
// enabling and an interval change ask for.
void Timer::Rearm() {
  if (!enabled_ || interval_ == 0) {
    timer_.stop();
    return;
  }
  timer_.start(static_cast<int>(std::min<std::uint32_t>(interval_, INT32_MAX)));
  if (!timer_.isActive()) throw picture::Error("Not enough timers available");
}

}  // namespace platform
