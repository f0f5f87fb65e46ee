#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "stage/timer.h"

namespace stage {

// Which pointer button pressed an arrow.
enum class PointerButton { kPrimary, kOther };

// A one-line integer entry with up and down arrows: the rules every
// front-end's spin edit follows. The front-end keeps the text in its native
// control and forwards its events here: keys and input-method text to
// TakesTyped, pastes to PastedText, the arrows' presses, pointer moves and
// releases, and the Up and Down keys.
//
// - Typing takes digits, signs, the decimal separator and control characters
//   (and refuses Enter); a paste goes in unfiltered, up to its first line
//   break: the field has one line.
// - Value reads the whole text as a signed 32-bit integer; text that does not
//   parse reads as MinValue. Equal limits mean no limits; a step past the
//   32-bit range wraps.
// - An arrow steps when the primary button presses it, or once when it is
//   activated otherwise (a screen reader's action). Held, it steps again
//   400 ms after the press and then every 100 ms while the pointer is on it;
//   off it, the steps pause, and on it again they go on at 100 ms.
// - A step never runs inside another: an error box shown from OnChange runs
//   its own event loop while the arrow is still held.
class SpinEdit {
 public:
  static constexpr std::uint32_t kRepeatDelay = 400;     // ms from the press to the first repeat
  static constexpr std::uint32_t kRepeatInterval = 100;  // ms between later repeats

  // The repeat timer is the front-end's own, made disabled.
  explicit SpinEdit(std::unique_ptr<Timer> repeat_timer);
  SpinEdit(const SpinEdit&) = delete;
  SpinEdit& operator=(const SpinEdit&) = delete;
  virtual ~SpinEdit() = default;

  static bool TakesTyped(char32_t c, char32_t decimal_separator);
  // What a paste puts in the field: the text up to its first line break.
  template <typename Char>
  static std::basic_string_view<Char> PastedText(std::basic_string_view<Char> text);

  std::int32_t Value() const;
  void SetValue(std::int32_t value);
  std::int32_t MinValue() const { return min_value_; }
  std::int32_t MaxValue() const { return max_value_; }
  std::int32_t Increment() const { return increment_; }
  void SetMinValue(std::int32_t value) { min_value_ = value; }
  void SetMaxValue(std::int32_t value) { max_value_ = value; }
  void SetIncrement(std::int32_t increment) { increment_ = increment; }

  // direction: +1 for the up arrow (or key), -1 for the down one.
  void ArrowPressed(int direction, PointerButton button);
  void ArrowActivated(int direction);
  // While an arrow is held: whether the pointer is on it.
  void PointerOnArrow(bool on);
  void ArrowReleased();
  void StepKey(int direction);
  // The arrow held, +1 or -1, or 0.
  int HeldArrow() const { return held_arrow_; }

  // The field's text, as UTF-8.
  virtual std::string TextUtf8() const = 0;

 protected:
  // Puts the text in the native control, which reports the change.
  virtual void SetTextUtf8(std::string_view text) = 0;

 private:
  std::int32_t Clamped(std::int64_t value) const;
  void ShowNumber(std::int64_t value);
  void Step(int direction);
  void Repeat();

  std::unique_ptr<Timer> repeat_timer_;
  std::int32_t min_value_ = 0;
  std::int32_t max_value_ = 0;
  std::int32_t increment_ = 1;
  int held_arrow_ = 0;
  bool pointer_on_arrow_ = false;
  bool stepping_ = false;
};

template <typename Char>
std::basic_string_view<Char> SpinEdit::PastedText(std::basic_string_view<Char> text) {
  const Char line_breaks[] = {Char('\r'), Char('\n'), Char(0)};
  return text.substr(0, text.find_first_of(line_breaks));
}

}  // namespace stage
