#pragma once

#include <cstdint>

#include "stage/timer.h"

namespace web {

// A timer on the browser's setInterval: while enabled with a non-zero
// interval, the tick handler runs once per interval from the page's event
// loop.
class BrowserTimer final : public stage::Timer {
 public:
  BrowserTimer(bool enabled, std::uint32_t interval);
  BrowserTimer(const BrowserTimer&) = delete;
  BrowserTimer& operator=(const BrowserTimer&) = delete;
  ~BrowserTimer() override;

  bool Enabled() const override { return enabled_; }
  std::uint32_t Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  void SetInterval(std::uint32_t milliseconds) override;

 private:
  void Rearm();
  void Stop();

  bool enabled_;
  std::uint32_t interval_;
  long interval_id_ = 0;  // 0 while no interval runs
};

}  // namespace web
