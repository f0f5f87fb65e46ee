#include "browser_timer.h"

#include <emscripten/html5.h>

#include "event.h"

namespace web {

BrowserTimer::BrowserTimer(bool enabled, std::uint32_t interval) {
  SetInterval(interval);
  SetEnabled(enabled);
}

BrowserTimer::~BrowserTimer() {
  StopTicking();
}

// A fresh interval times from now.
void BrowserTimer::StartTicking(std::uint32_t interval) {
  StopTicking();
  interval_id_ = emscripten_set_interval(
      [](void* timer) { RunHandler([timer] { static_cast<BrowserTimer*>(timer)->Tick(); }); },
      interval, this);
}

void BrowserTimer::StopTicking() {
  if (interval_id_ == 0) return;
  emscripten_clear_interval(interval_id_);
  interval_id_ = 0;
}

}  // namespace web
