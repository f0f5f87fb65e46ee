#pragma once

#include <cstdint>
#include <functional>

namespace stage {

// A message-based timer. While enabled with a non-zero interval, the tick
// handler runs once per interval from the event loop. Assigning a property the
// value it already has does nothing; enabling times afresh from that moment and
// a new interval re-times an enabled timer. An interval of 0 gives no ticks.
// A timer starts disabled; the window sets its design's interval and enables it.
// A front-end derives from it to start and stop a periodic callback, which
// calls Tick.
class Timer {
 public:
  using Handler = std::function<void()>;

  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;

  bool Enabled() const { return enabled_; }
  std::uint32_t Interval() const { return interval_; }
  // Whether ticks come: enabled with a non-zero interval.
  bool Running() const { return enabled_ && interval_ != 0; }
  void SetEnabled(bool enabled);
  void SetInterval(std::uint32_t milliseconds);

  void SetOnTimer(Handler handler) { on_timer_ = std::move(handler); }
  // One tick: runs the handler.
  void Tick();

 private:
  void Rearm();
  // Starts the periodic callback, every `interval` ms timed from now,
  // replacing one that runs.
  virtual void StartTicking(std::uint32_t interval) = 0;
  virtual void StopTicking() = 0;

  bool enabled_ = false;
  std::uint32_t interval_ = 0;
  Handler on_timer_;
};

}  // namespace stage
