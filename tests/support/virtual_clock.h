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

 private:
  friend class VirtualTimer;
  VirtualTimer* NextDue() const;

  std::uint64_t now_ = 0;
  std::vector<VirtualTimer*> timers_;
};

// The shared timer, ticking on a virtual clock.
class VirtualTimer final : public stage::Timer {
 public:
  VirtualTimer(VirtualClock& clock, bool enabled, std::uint32_t interval);
  ~VirtualTimer() override;

  std::uint64_t NextDue() const { return next_due_; }
  int Ticks() const { return ticks_; }

 private:
  friend class VirtualClock;
  void StartTicking(std::uint32_t interval) override { next_due_ = clock_.Now() + interval; }
  void StopTicking() override {}
  void DeliverTick();

  VirtualClock& clock_;
  std::uint64_t next_due_ = 0;
  int ticks_ = 0;
};

}  // namespace scene
