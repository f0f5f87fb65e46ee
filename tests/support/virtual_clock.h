#pragma once

#include <cstdint>
#include <vector>

#include "stage/timer.h"

namespace scene {

class VirtualTimer;

// Time that moves only when told to. Advancing it delivers the ticks of its
// timers in time order, ties in the order the timers were made, so behaviour
// that depends on timing runs in a test without waiting.
class VirtualClock {
 public:
  std::uint64_t Now() const { return now_; }
  // Delivers every tick due up to Now() + milliseconds, then stands there.
  void Advance(std::uint64_t milliseconds);
  // Moves to the next due tick and delivers it; false when no timer will tick.
  bool RunNextTick();
  // Moves time on without delivering a tick, as a machine that stalls does.
  void Stall(std::uint64_t milliseconds) { now_ += milliseconds; }

 private:
  friend class VirtualTimer;
  VirtualTimer* NextDue() const;

  std::uint64_t now_ = 0;
  std::vector<VirtualTimer*> timers_;
};

// The shared timer, woken on a virtual clock at the period it asks for, which
// is never shorter than the granularity given.
class VirtualTimer final : public stage::Timer {
 public:
  VirtualTimer(VirtualClock& clock, bool enabled, std::uint32_t interval,
               std::uint32_t granularity = 1);
  ~VirtualTimer() override;

  std::uint64_t NextDue() const { return next_due_; }
  // Wake-ups delivered.
  int Ticks() const { return ticks_; }

 private:
  friend class VirtualClock;
  Clock::time_point Now() const override {
    return Clock::time_point(std::chrono::milliseconds(clock_.Now()));
  }
  void StartTicking(std::uint32_t period) override {
    period_ = period;
    next_due_ = clock_.Now() + period;
  }
  void StopTicking() override {}
  void DeliverTick();

  VirtualClock& clock_;
  std::uint32_t period_ = 0;
  std::uint64_t next_due_ = 0;
  int ticks_ = 0;
};

}  // namespace scene
