#pragma once

#include <QTimer>

#include "stage/timer.h"

namespace platform {

// The window's timer component on a precise Qt timer. Unlike a bare QTimer,
// an interval of 0 gives no ticks at all, and assigning a property the value
// it already has leaves the timing alone.
class Timer final : public stage::Timer {
 public:
  Timer(bool enabled, std::uint32_t interval);

  bool Enabled() const override { return enabled_; }
  std::uint32_t Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  void SetInterval(std::uint32_t milliseconds) override;

 private:
  void Rearm();

  QTimer timer_;
  bool enabled_;
  std::uint32_t interval_;
};

}  // namespace platform
