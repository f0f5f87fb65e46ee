#include "browser_timer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>

#include "error_box.h"

namespace web {

// A browser runs a repeating timer no more often than every 4 ms.
BrowserTimer::BrowserTimer(bool enabled, std::uint32_t interval) : Timer(4) {
  SetInterval(interval);
  SetEnabled(enabled);
}

BrowserTimer::~BrowserTimer() {
  StopTicking();
}

// A fresh interval times from now.
void BrowserTimer::StartTicking(std::uint32_t period) {
  StopTicking();
  interval_id_ = emscripten_set_interval(
      [](void* timer) { RunHandler([timer] { static_cast<BrowserTimer*>(timer)->Wake(); }); },
      period, this);
}

stage::Timer::Clock::time_point BrowserTimer::Now() const {
  const std::chrono::duration<double, std::milli> since_start(emscripten_get_now());
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since_start));
}

void BrowserTimer::StopTicking() {
  if (interval_id_ == 0) return;
  emscripten_clear_interval(interval_id_);
  interval_id_ = 0;
}

}  // namespace web
