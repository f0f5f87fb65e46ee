#pragma once

#include <cstdint>

#include "stage/timer.h"

namespace web {

// A timer on the browser's setInterval.
class BrowserTimer final : public stage::Timer {
 public:
  BrowserTimer(bool enabled, std::uint32_t interval);
  ~BrowserTimer() override;

 private:
  void StartTicking(std::uint32_t period) override;
  void StopTicking() override;
  // The browser's clock: the standard one would bring its error texts along.
  Clock::time_point Now() const override;

  long interval_id_ = 0;  // 0 while no interval runs
};

}  // namespace web
