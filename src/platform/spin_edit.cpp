#include "spin_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "application.h"
#include "stage/int32_text.h"

namespace platform {
namespace {

constexpr int kButtonWidth = 15;
constexpr int kRepeatDelay = 400;     // ms from the press to the first repeat
constexpr int kRepeatInterval = 100;  // ms between later repeats

std::optional<std::int32_t> ParseInt32(const QString& text) {
  return stage::ParseInt32(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

// The spin edit takes its font before its line edit exists, so the line edit
// lays its text out once, in that font.
QLineEdit* MakeEdit(QWidget* spin_edit, const std::optional<QFont>& font) {
  if (font) spin_edit->setFont(*font);
  return new QLineEdit(spin_edit);
}

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name,
                       const QString& spoken) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(spoken);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatDelay);
  button->setAutoRepeatInterval(kRepeatInterval);
  return button;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent, const std::optional<QFont>& font)
    : QWidget(parent),
      edit_(MakeEdit(this, font)),
      up_(MakeArrow(this, Qt::UpArrow, "up", QStringLiteral("больше"))),
      down_(MakeArrow(this, Qt::DownArrow, "down", QStringLiteral("меньше"))),
      beep_([] { QApplication::beep(); }) {
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setTextMargins(0, 0, kButtonWidth, 0);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setFocusPolicy(edit_->focusPolicy());

  QObject::connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (on_change_) RunHandler(on_change_);
  });
  // A held arrow button's auto-repeat emits pressed() again at every repeat.
  for (const auto& [button, direction] : {std::pair{up_, 1}, std::pair{down_, -1}}) {
    QObject::connect(button, &QAbstractButton::pressed, this, [this, direction] {
      edit_->setFocus(Qt::MouseFocusReason);
      RunHandler([this, direction] { Step(direction); });
    });
  }
}

std::int32_t SpinEdit::Value() const {
  return ParseInt32(edit_->text()).value_or(min_value_);
}

void SpinEdit::SetValue(std::int32_t value) {
  SetText(QString::number(Clamped(value)));
}

void SpinEdit::SetLabel(QLabel* label) {
  label->setBuddy(this);
  edit_->setAccessibleName(label->text());
}

QString SpinEdit::Text() const {
  return edit_->text();
}

void SpinEdit::SetText(const QString& text) {
  edit_->setText(text);
}

// Equal limits mean none; past the 32-bit range the value wraps, as the
// original's unchecked integer arithmetic did.
std::int32_t SpinEdit::Clamped(std::int64_t value) const {
  if (min_value_ != max_value_) {
    if (value < min_value_) return min_value_;
    if (value > max_value_) return max_value_;
  }
  return static_cast<std::int32_t>(value);
}

// An error box shown from OnChange runs its own loop, which goes on delivering
// repeat ticks; refusing to step inside a step keeps the boxes from piling up
// while the button is held.
void SpinEdit::Step(std::int32_t direction) {
  if (stepping_) return;
  const QScopedValueRollback guard(stepping_, true);
  SetText(QString::number(Clamped(std::int64_t{Value()} + std::int64_t{direction} * increment_)));
}

// Typed characters the original refused: anything but digits, signs, the
// decimal separator and control characters.
bool SpinEdit::Refuses(QChar c) const {
  const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
  const bool digit = c >= u'0' && c <= u'9';
  return !control && !digit && c != u'+' && c != u'-' &&
         QString(c) != edit_->locale().decimalPoint();
}

// Enter is refused too.
bool SpinEdit::Refuses(const QKeyEvent& key) const {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
  const bool command =
      (key.modifiers() & Qt::ControlModifier) && !(key.modifiers() & Qt::AltModifier);
  if (command) return false;
  return std::ranges::any_of(key.text(), [this](QChar c) { return Refuses(c); });
}

// Text an input method commits is typing too: its refused characters are
// dropped with a beep, the rest goes in.
void SpinEdit::FilterCommit(QInputMethodEvent& event) {
  QString kept;
  for (const QChar c : event.commitString()) {
    if (!Refuses(c)) kept += c;
  }
  if (kept.size() == event.commitString().size()) return;
  beep_();
  event.setCommitString(kept, event.replacementStart(), event.replacementLength());
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::InputMethod) {
    FilterCommit(static_cast<QInputMethodEvent&>(*event));
    return false;
  }
  if (watched != edit_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
    RunHandler([this, &key] { Step(key.key() == Qt::Key_Up ? 1 : -1); });
    return true;
  }
  if (Refuses(key)) {
    beep_();
    return true;
  }
  return false;
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  edit_->setGeometry(rect());
  const int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
  const int inner = height() - 2 * frame;
  const int up_height = inner / 2;
  const int x = width() - frame - kButtonWidth;
  up_->setGeometry(x, frame, kButtonWidth, up_height);
  down_->setGeometry(x, frame + up_height, kButtonWidth, inner - up_height);
}

}  // namespace platform
