#pragma once

#include <cstdint>
#include <functional>

namespace stage {

// A message-based timer. While enabled with a non-zero interval, the tick
// handler runs once per interval from the event loop. Assigning a property the
// value it already has does nothing; enabling times afresh from that moment and
// a new interval re-times an enabled timer. An interval of 0 gives no ticks.
class Timer {
 public:
  using Handler = std::function<void()>;

  virtual ~Timer() = default;

  virtual bool Enabled() const = 0;
  virtual std::uint32_t Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetInterval(std::uint32_t milliseconds) = 0;

  void SetOnTimer(Handler handler) { on_timer_ = std::move(handler); }

 protected:
  void Fire() {
    if (on_timer_) on_timer_();
  }

 private:
  Handler on_timer_;
};

}  // namespace stage
