#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stage/spin_edit.h"

class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;

namespace qt_platform {

// The spin edit on Qt: a line edit with two arrow buttons, whose events go to
// the shared rules. OnChange runs on every change of the text.
class SpinEdit final : public QWidget, public stage::SpinEdit {
 public:
  // A font given here is the entry's from the start: the line edit lays its
  // text out as it is made, and a font set afterwards lays it out again.
  explicit SpinEdit(QWidget* parent, const std::optional<QFont>& font = std::nullopt);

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

  std::string TextUtf8() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetTextUtf8(std::string_view text) override;
  bool Refuses(QChar c) const;
  bool Refuses(const QKeyEvent& key) const;
  void FilterCommit(QInputMethodEvent& event);
  void Paste(const QString& clip);
  bool ArrowEvent(QAbstractButton* arrow, const QEvent& event);

  QLineEdit* edit_;
  QAbstractButton* up_;
  QAbstractButton* down_;
  std::function<void()> on_change_;
  std::function<void()> beep_;
};

}  // namespace qt_platform
