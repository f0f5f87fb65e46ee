#pragma once

#include <QTimer>

#include "stage/timer.h"

namespace qt_platform {

// The window's timer component, ticking on a precise Qt timer.
class Timer final : public stage::Timer {
 public:
  Timer(bool enabled, std::uint32_t interval);

 private:
  void StartTicking(std::uint32_t period) override;
  void StopTicking() override;

  QTimer timer_;
};

}  // namespace qt_platform
