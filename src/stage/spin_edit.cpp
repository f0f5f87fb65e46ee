/*
 * Keeps a number as nothing but the field's text: reading parses it afresh, and writing clamps and
 * formats it. Arrows, keys and repeat ticks all meet in Step, which reads, adds and writes back. A
 * press arms the repeat timer, and a release disarms it.
 */
#include "stage/spin_edit.h"

#include <string>

#include "stage/int32_text.h"

namespace stage {

SpinEdit::SpinEdit(std::unique_ptr<Timer> repeat_timer) : repeat_timer_(std::move(repeat_timer)) {
  repeat_timer_->SetOnTimer([this] { Repeat(); });
}

bool SpinEdit::TakesTyped(char32_t c, char32_t decimal_separator) {
  const bool control = c < 0x20 || c == 0x7F;
  const bool digit = c >= U'0' && c <= U'9';
  return (control && c != U'\r' && c != U'\n') || digit || c == U'+' || c == U'-' ||
         c == decimal_separator;
}

// Typed text is not clamped here, so a number outside the limits is returned as it stands.
std::int32_t SpinEdit::Value() const {
  return ParseInt32(std::string_view(TextUtf8())).value_or(min_value_);
}

void SpinEdit::SetValue(std::int32_t value) {
  ShowNumber(value);
}

void SpinEdit::ShowNumber(std::int64_t value) {
  SetTextUtf8(std::to_string(Clamped(value)));
}

// Equal limits mean none; past the 32-bit range the value wraps, as the
// original's unchecked integer arithmetic did.
std::int32_t SpinEdit::Clamped(std::int64_t value) const {
  if (min_value_ != max_value_) {
    if (value < min_value_) return min_value_;
    if (value > max_value_) return max_value_;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void SpinEdit::ArrowPressed(int direction, PointerButton button) {
  if (button != PointerButton::kPrimary) return;
  held_arrow_ = direction;
  pointer_on_arrow_ = true;
  // An earlier hold may have left the interval at 100. The timer starts before the step, so a
  // release handled during the step still stops it.
  repeat_timer_->SetInterval(kRepeatDelay);
  repeat_timer_->SetEnabled(true);
  Step(direction);
}

void SpinEdit::ArrowActivated(int direction) {
  Step(direction);
}

void SpinEdit::PointerOnArrow(bool on) {
  pointer_on_arrow_ = on;
}

void SpinEdit::ArrowReleased() {
  held_arrow_ = 0;
  repeat_timer_->SetEnabled(false);
}

void SpinEdit::StepKey(int direction) {
  Step(direction);
}

void SpinEdit::Step(int direction) {
  if (stepping_) return;
  stepping_ = true;
  // The destructor clears the flag even if the change throws; otherwise every later step would be
  // refused.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{stepping_};
  // The sum is 64-bit, so 2147483647 + 1 reaches Clamped intact and, without limits, wraps to
  // -2147483648.
  ShowNumber(std::int64_t{Value()} + std::int64_t{direction} * increment_);
}

void SpinEdit::Repeat() {
  repeat_timer_->SetInterval(kRepeatInterval);
  if (held_arrow_ != 0 && pointer_on_arrow_) Step(held_arrow_);
}

}  // namespace stage
