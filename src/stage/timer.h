#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>

namespace stage {

// A message-based timer. While enabled with a non-zero interval, the tick
// handler runs once per interval from the event loop. Assigning a property the
// value it already has does nothing; enabling times afresh from that moment and
// a new interval re-times an enabled timer. An interval of 0 gives no ticks.
// A timer starts disabled; the window sets its design's interval and enables it.
//
// A front-end derives from it to start and stop a periodic wake-up, which
// calls Wake. A wake-up runs the ticks that are due by the monotonic clock, so
// the interval's pace is kept whatever the platform's timers do: a browser
// stretches them to 4 ms, a Windows clock ticks every 15.6 ms, a busy machine
// makes any of them late. The wake-up comes every interval, or at the
// platform's granularity when the interval is shorter.
class Timer {
 public:
  using Handler = std::function<void()>;
  using Clock = std::chrono::steady_clock;

  // Ticks due longer ago than this, or than two intervals if that is longer,
  // are dropped, not run: a machine that stalled goes on at the interval's
  // pace without a burst of ticks, and a wake-up that came a little late
  // still runs the tick it missed.
  static constexpr std::chrono::milliseconds kCatchUpLimit{50};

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
  // One wake-up of the periodic callback: runs the handler once for each
  // tick due.
  void Wake();

 protected:
  // granularity: the shortest period, in milliseconds, at which the
  // front-end's wake-up keeps time.
  explicit Timer(std::uint32_t granularity = 1) : granularity_(granularity) {}

 private:
  void Rearm();
  // How early a wake-up may come and still run the tick due: a platform's
  // timers keep time by its own clock, which may be ahead of this one by up
  // to half its granularity.
  std::chrono::microseconds EarlyWake() const {
    return std::max(std::chrono::microseconds(500), std::chrono::microseconds(granularity_ * 500));
  }
  // The monotonic clock's time; a front-end whose platform has a clock of its
  // own, or a test's virtual clock, gives that one.
  virtual Clock::time_point Now() const { return Clock::now(); }
  // Starts the periodic wake-up, every `period` ms timed from now, replacing
  // one that runs.
  virtual void StartTicking(std::uint32_t period) = 0;
  virtual void StopTicking() = 0;

  const std::uint32_t granularity_;
  bool enabled_ = false;
  std::uint32_t interval_ = 0;
  // Counts every start and stop, so that a wake-up stops running ticks once
  // a handler has re-timed its own timer.
  std::uint64_t arming_ = 0;
  Clock::time_point next_due_{};
  Handler on_timer_;
};

}  // namespace stage
