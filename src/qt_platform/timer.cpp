/*
 * Drives the stage timer from a QTimer: each timeout calls Wake inside RunHandler.
 */
#include "timer.h"

#include <algorithm>
#include <cstdint>

#include "application.h"
#include "stage/error_box.h"

namespace qt_platform {

Timer::Timer(bool enabled, std::uint32_t interval) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { RunHandler([this] { Wake(); }); });
  SetInterval(interval);
  SetEnabled(enabled);
}

// Starting a running QTimer restarts its timing from now.
void Timer::StartTicking(std::uint32_t period) {
  // QTimer takes an int, so a longer period is cut to 2147483647 instead of turning negative.
  timer_.start(static_cast<int>(std::min<std::uint32_t>(period, INT32_MAX)));
  if (!timer_.isActive()) throw stage::Error("Not enough timers available");
}

void Timer::StopTicking() {
  timer_.stop();
}

}  // namespace qt_platform
