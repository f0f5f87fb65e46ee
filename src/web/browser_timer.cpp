#include "browser_timer.h"

#include <emscripten/html5.h>

#include "event.h"

namespace web {

BrowserTimer::BrowserTimer(bool enabled, std::uint32_t interval)
    : enabled_(enabled), interval_(interval) {
  Rearm();
}

BrowserTimer::~BrowserTimer() {
  Stop();
}

void BrowserTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Rearm();
}

void BrowserTimer::SetInterval(std::uint32_t milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Rearm();
}

// A fresh interval times from now, which both enabling and an interval
// change ask for.
void BrowserTimer::Rearm() {
  Stop();
  if (!enabled_ || interval_ == 0) return;
  interval_id_ = emscripten_set_interval(
      [](void* timer) { RunHandler([timer] { static_cast<BrowserTimer*>(timer)->Fire(); }); },
      interval_, this);
}

void BrowserTimer::Stop() {
  if (interval_id_ == 0) return;
  emscripten_clear_interval(interval_id_);
  interval_id_ = 0;
}

}  // namespace web
