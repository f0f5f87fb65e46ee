#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace platform {

// A one-line integer entry with up and down arrow buttons. The text is free:
// typing (keys or an input method's text) is filtered, pasting is not, and Value() reads whatever
// is there. Equal limits mean no limits. OnChange runs on every change of the text. Holding an
// arrow button repeats its step, first after 400 ms and then every 100 ms.
class SpinEdit final : public QWidget {
 public:
  // A font given here is the entry's from the start: the line edit lays its
  // text out as it is made, and a font set afterwards lays it out again.
  explicit SpinEdit(QWidget* parent, const std::optional<QFont>& font = std::nullopt);

  // The whole text as a signed 32-bit integer with an optional sign; any text
  // that is not exactly that (spaces included) reads as MinValue().
  std::int32_t Value() const;
  void SetValue(std::int32_t value);

  std::int32_t MinValue() const { return min_value_; }
  std::int32_t MaxValue() const { return max_value_; }
  void SetMinValue(std::int32_t value) { min_value_ = value; }
  void SetMaxValue(std::int32_t value) { max_value_ = value; }
  std::int32_t Increment() const { return increment_; }
  void SetIncrement(std::int32_t increment) { increment_ = increment; }

  QString Text() const;
  void SetText(const QString& text);

  void SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }
  // What a refused key sounds; QApplication::beep unless replaced.
  void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  // The label that names the field: its buddy, and the name a screen reader
  // gives the entry, where the keyboard focus lands.
  void SetLabel(QLabel* label);

  QLineEdit* Edit() const { return edit_; }
  QAbstractButton* UpButton() const { return up_; }
  QAbstractButton* DownButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::int32_t Clamped(std::int64_t value) const;
  void Step(std::int32_t direction);
  bool Refuses(QChar c) const;
  bool Refuses(const QKeyEvent& key) const;
  void FilterCommit(QInputMethodEvent& event);

  QLineEdit* edit_;
  QAbstractButton* up_;
  QAbstractButton* down_;
  bool stepping_ = false;
  std::int32_t min_value_ = 0;
  std::int32_t max_value_ = 0;
  std::int32_t increment_ = 1;
  std::function<void()> on_change_;
  std::function<void()> beep_;
};

}  // namespace platform
