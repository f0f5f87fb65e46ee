/*
 * Joins a line edit and two arrow buttons into one field and turns their Qt events into calls on
 * the stage base class, which rules on characters, pastes and steps. Events of the three children
 * come first to eventFilter, which either consumes them or lets the child go on handling them.
 * Changed text, typed or set from code, ends in the entry's textChanged signal, which runs
 * on_change_ through RunHandler. The arrows' held state belongs to the base class and is read back
 * through HeldArrow.
 */
#include "spin_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "application.h"
#include "timer.h"

namespace qt_platform {
namespace {

// Both the arrows' width and the entry's right text margin, so the text stops short of the arrows
// lying over it.
constexpr int kButtonWidth = 15;

// The spin edit takes its font before its line edit exists, so the line edit
// lays its text out once, in that font.
QLineEdit* MakeEdit(QWidget* spin_edit, const std::optional<QFont>& font) {
  if (font) spin_edit->setFont(*font);
  // The child inherits the font just set on its parent.
  return new QLineEdit(spin_edit);
}

// The parent owns the button. With no focus policy, a click on it leaves the keyboard focus where
// it is.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// Members are made in their declared order, edit_ before the arrows. Qt stacks later siblings
// higher, so the arrows are drawn and clicked above the entry that spans the whole widget.
SpinEdit::SpinEdit(QWidget* parent, const std::optional<QFont>& font)
    : QWidget(parent),
      stage::SpinEdit(std::make_unique<Timer>(false, kRepeatDelay)),
      edit_(MakeEdit(this, font)),
      up_(MakeArrow(this, Qt::UpArrow, "up")),
      down_(MakeArrow(this, Qt::DownArrow, "down")),
      beep_([] { QApplication::beep(); }) {
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setTextMargins(0, 0, kButtonWidth, 0);
  // A drop would be a paste past the paste's rule; the field takes none.
  edit_->setAcceptDrops(false);
  edit_->installEventFilter(this);
  // Focus given to the spin edit lands in the entry; the copied policy lets this widget take focus
  // on the same terms.
  setFocusProxy(edit_);
  setFocusPolicy(edit_->focusPolicy());

  // textChanged also fires for changes made from code, so SetText runs the handler too. The
  // handler is looked up at each change and may be set or replaced later.
  QObject::connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (on_change_) RunHandler(on_change_);
  });
  for (const auto& [arrow, direction] : {std::pair{up_, 1}, std::pair{down_, -1}}) {
    arrow->installEventFilter(this);
    // Pressed with no mouse button held on it: a screen reader's action, or
    // click() from a script.
    QObject::connect(arrow, &QAbstractButton::pressed, this, [this, direction] {
      // A mouse press passes through ArrowEvent before the button emits pressed, so this test
      // keeps one press from counting twice.
      if (HeldArrow() == 0) RunHandler([this, direction] { ArrowActivated(direction); });
    });
  }
}

// The label's text is copied here, so it has to be set before this call; a later change does not
// reach the accessible name.
void SpinEdit::SetLabel(QLabel* label) {
  label->setBuddy(this);
  edit_->setAccessibleName(label->text());
}

QString SpinEdit::Text() const {
  return edit_->text();
}

// Text set from code skips Refuses and PastedText, which act on events of the entry.
void SpinEdit::SetText(const QString& text) {
  edit_->setText(text);
}

std::string SpinEdit::TextUtf8() const {
  return edit_->text().toStdString();
}

void SpinEdit::SetTextUtf8(std::string_view text) {
  edit_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool SpinEdit::Refuses(QChar c) const {
  return !TakesTyped(c.unicode(), edit_->locale().decimalPoint().front().unicode());
}

// Enter is refused before the modifiers are looked at, so Ctrl+Enter is refused too. Ctrl without
// Alt is a shortcut and passes; Ctrl with Alt can be AltGr typing a character, so its text is
// checked. A key with no text, such as Home, passes because there is nothing to refuse.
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
  // Characters are only ever dropped, so equal sizes mean the event can stay as it is.
  if (kept.size() == event.commitString().size()) return;
  beep_();
  // The replacement range is handed back because setCommitString would otherwise reset it to zero.
  event.setCommitString(kept, event.replacementStart(), event.replacementLength());
}

// insert puts the result at the cursor in place of a selection.
void SpinEdit::Paste(const QString& clip) {
  const std::u16string_view pasted = PastedText(std::u16string_view(
      reinterpret_cast<const char16_t*>(clip.utf16()), static_cast<std::size_t>(clip.size())));
  edit_->insert(QString::fromUtf16(pasted.data(), static_cast<qsizetype>(pasted.size())));
}

// True ends the event here; false passes it on to the child it was meant for.
bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == up_ || watched == down_) {
    return ArrowEvent(static_cast<QAbstractButton*>(watched), *event);
  }
  if (watched != edit_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::InputMethod:
      // The event is changed in place, then the line edit commits what is left of it.
      FilterCommit(static_cast<QInputMethodEvent&>(*event));
      return false;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        RunHandler([this, &key] { StepKey(key.key() == Qt::Key_Up ? 1 : -1); });
        return true;
      }
      // This has to come before Refuses, which lets Ctrl+V through as a shortcut; the line edit
      // would then paste the clipboard without PastedText.
      if (key.matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        return true;
      }
      if (Refuses(key)) {
        beep_();
        return true;
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      // X11's primary selection, pasted by the middle button.
      if (static_cast<const QMouseEvent&>(*event).button() == Qt::MiddleButton &&
          QGuiApplication::clipboard()->supportsSelection()) {
        // Consuming the release keeps the line edit from pasting the selection itself as well.
        Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      }
      return false;
    case QEvent::ContextMenu: {
      const std::unique_ptr<QMenu> menu(edit_->createStandardContextMenu());
      for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste")) continue;
        // The action's own connection goes first, or one choice would paste twice, once past
        // PastedText.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, this,
                         [this] { Paste(QGuiApplication::clipboard()->text()); });
      }
      // exec returns once the menu is closed, so the menu outlives its use and is then deleted.
      menu->exec(static_cast<const QContextMenuEvent&>(*event).globalPos());
      return true;
    }
    default:
      return false;
  }
}

// The button shows its own pressed state; the steps are the rules'.
bool SpinEdit::ArrowEvent(QAbstractButton* arrow, const QEvent& event) {
  const int direction = arrow == up_ ? 1 : -1;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case quick clicking
    // would lose steps.
    case QEvent::MouseButtonDblClick: {
      const bool primary = static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
      if (primary) edit_->setFocus(Qt::MouseFocusReason);
      RunHandler([this, direction, primary] {
        ArrowPressed(direction,
                     primary ? stage::PointerButton::kPrimary : stage::PointerButton::kOther);
      });
      // A left press goes on to the button, which draws itself down; other buttons end here once
      // the rules have seen them.
      return !primary;
    }
    case QEvent::MouseMove:
      // Qt keeps sending moves to the pressed button after the pointer leaves it, so the rectangle
      // test tells the rules whether it is still over the arrow.
      if (HeldArrow() == direction) {
        PointerOnArrow(
            arrow->rect().contains(static_cast<const QMouseEvent&>(event).position().toPoint()));
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton) ArrowReleased();
      return false;
    default:
      return false;
  }
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  edit_->setGeometry(rect());
  const int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
  // The arrows share the height inside the frame, the lower one taking an odd pixel: height 23
  // with frame 2 gives inner 19, split into 9 and 10.
  const int inner = height() - 2 * frame;
  const int up_height = inner / 2;
  const int x = width() - frame - kButtonWidth;
  up_->setGeometry(x, frame, kButtonWidth, up_height);
  down_->setGeometry(x, frame + up_height, kButtonWidth, inner - up_height);
}

}  // namespace qt_platform
