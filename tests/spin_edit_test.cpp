/*
 * Drives SpinEdit with synthetic Qt events sent straight to its entry and arrow buttons, then
 * checks the text, the value, the beeps and the change count. In the table-driven groups each row
 * holds an input and its expected result, and the test body replays it on a new Fixture, so no
 * widget state passes between rows. The hold and screen reader tests depend on real time and run
 * nested event loops to let Qt's timers fire. Some tests also call stage::ParseInt32 directly,
 * because it must read a text by the same rule as the widget. A QApplication has to exist before a
 * Fixture is built.
 */
#include "qt_platform/spin_edit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "stage/int32_text.h"

// GoogleTest finds PrintTo through the argument's own namespace. QString is a global type, so this
// overload must stay outside the unnamed namespace below.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

using qt_platform::SpinEdit;

void Mouse(QAbstractButton* button, QEvent::Type type) {
  const QPointF center = QRectF(button->rect()).center();
  // Qt reports the buttons still down after the event, so a release of the left button carries
  // none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, center, button->mapToGlobal(center), Qt::LeftButton, held,
                    Qt::NoModifier);
  // Delivery is synchronous: the button's handlers have finished when this returns, so a test can
  // check the result on its next line.
  QApplication::sendEvent(button, &event);
}
void Press(QAbstractButton* button) {
  Mouse(button, QEvent::MouseButtonPress);
}
void Release(QAbstractButton* button) {
  Mouse(button, QEvent::MouseButtonRelease);
}

// Runs the event loop for about this long.
void RunFor(int milliseconds) {
  // The auto-repeat timers fire only while an event loop runs. A plain sleep here would let the
  // time pass without a single repeat.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// A shown spin edit at the main window's size, with its beeps and OnChange
// runs counted.
struct Fixture {
  explicit Fixture(const QString& text = QStringLiteral("8")) {
    spin = std::make_unique<SpinEdit>(nullptr);
    spin->resize(57, 30);
    spin->show();
    spin->SetText(text);
    // The callbacks are set after the first text, since SetText itself runs OnChange and would
    // otherwise start the count at 1. They capture this, so a Fixture must stay where it was
    // built.
    spin->SetBeep([this] { ++beeps; });
    spin->SetOnChange([this] { ++changes; });
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // The events go to the inner entry directly, so the tests do not depend on which window has
    // the keyboard focus.
    QApplication::sendEvent(spin->Edit(), &press);
    QApplication::sendEvent(spin->Edit(), &release);
  }
  void Type(const QString& text) {
    // Key code 0 leaves the character to travel in the event's text alone. Each character is a
    // keystroke of its own, so "-12" makes three changes.
    for (const QChar c : text) Key(0, Qt::NoModifier, QString(c));
  }

  void Click(QAbstractButton* button) {
    // No event loop runs between the two events, so the repeat timer cannot fire and a click is
    // exactly one step.
    Press(button);
    Release(button);
  }

  void Paste(const QString& clip, int key, Qt::KeyboardModifiers modifiers) {
    // This replaces the clipboard of the whole application, so each paste sets its own content
    // first and relies on nothing left by an earlier test.
    QApplication::clipboard()->setText(clip);
    Key(key, modifiers);
  }

  // The widget is created without a parent, which leaves this pointer as its only owner. A Qt
  // parent would delete it as well.
  std::unique_ptr<SpinEdit> spin;
  int beeps = 0;
  // Counted by the callback from the constructor. A test that calls SetOnChange replaces that
  // callback and must do its own counting.
  int changes = 0;
};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only unique names of letters, digits and underscores here, so a row's name
  // can have no spaces or signs.
  return info.param.name;
}

template <typename Case>
requires requires(const Case& c) {
  // Limits the printer below to types with a name member, so that other values keep their usual
  // printing. With it, a failure shows the row's name instead of the bytes of the struct.
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// --- Value ----------------------------------------------------------------

struct ValueCase {
  std::string name;
  QString text;
  std::int32_t value;
  // Unreadable text yields the minimum, so with the default of 0 the rows with bad text expect 0.
  std::int32_t min_value = 0;
  std::int32_t max_value = 0;
};

class ValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, ReadsTheWholeTextOrMinValue) {
  const ValueCase& c = GetParam();
  Fixture f(c.text);
  f.spin->SetMinValue(c.min_value);
  f.spin->SetMaxValue(c.max_value);
  // Setting the limits must not rewrite the text, even when its number lies outside them.
  EXPECT_EQ(f.spin->Text(), c.text);
  EXPECT_EQ(f.spin->Value(), c.value);
  const std::string utf8 = c.text.toStdString();
  // The parser reports failure as an empty optional and knows no minimum, so the fallback is added
  // here to compare it with Value(). The view points into utf8, which must outlive the call.
  EXPECT_EQ(stage::ParseInt32(std::string_view(utf8)).value_or(c.min_value), c.value)
      << "the page's field, from UTF-8";
}

// Leading zeros do not count towards overflow: "-0002147483648" is still the smallest int32, while
// "2147483648" is one too large and falls back to 0. The rows with limits separate the fallback
// from clamping. With a minimum of 5, "abc" reads 5 but "0000" reads 0, because it is a valid
// number, and "100" stays 100 above a maximum of 10.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueTest,
    testing::Values(
        ValueCase{"Design", "8", 8}, ValueCase{"PlusSign", "+8", 8},
        ValueCase{"Negative", "-8", -8}, ValueCase{"MinusZero", "-0", 0},
        ValueCase{"LeadingZeros", "007", 7},
        ValueCase{"ThousandZerosThenEight", QString(1000, u'0') + u'8', 8},
        ValueCase{"PlusZerosThenEight", "+0000000000000008", 8},
        ValueCase{"MinusZerosThenIntMin", "-0002147483648", INT32_MIN},
        ValueCase{"ZerosAloneAreZero", "0000", 0, 5, 10}, ValueCase{"LeadingSpace", " 8", 0},
        ValueCase{"TrailingSpace", "8 ", 0}, ValueCase{"IntMax", "2147483647", INT32_MAX},
        ValueCase{"IntMaxPlusOne", "2147483648", 0}, ValueCase{"IntMin", "-2147483648", INT32_MIN},
        ValueCase{"IntMinMinusOne", "-2147483649", 0},
        ValueCase{"TwentyDigits", "99999999999999999999", 0},
        ValueCase{"ThirtyThousandDigits", QString(30'000, u'9'), 0}, ValueCase{"Empty", "", 0},
        ValueCase{"LoneMinus", "-", 0}, ValueCase{"LonePlus", "+", 0},
        ValueCase{"TwoSigns", "+-1", 0}, ValueCase{"DecimalPoint", "1.5", 0},
        ValueCase{"DecimalComma", "1,5", 0}, ValueCase{"Exponent", "1e3", 0},
        ValueCase{"Hex", "0x10", 0}, ValueCase{"Letters", "abc", 0},
        ValueCase{"ArabicIndicDigits", QString::fromUtf8("\u0661\u0662"), 0},
        ValueCase{"FullwidthDigits", QString::fromUtf8("\uFF18"), 0},
        // Its low byte is '8'.
        ValueCase{"KraNarrowsToADigit", QString(QChar(0x0138)), 0},
        ValueCase{"MinusThenPlus", "-+1", 0}, ValueCase{"ZerosThenASign", "00-1", 0},
        ValueCase{"UnparsedReadsMinValue", "abc", 5, 5, 10},
        ValueCase{"ReadingDoesNotClamp", "100", 100, 5, 10}),
    CaseName<ValueCase>);

// Longer than the entry keeps, as the page's field may hold: read by the same
// rule in either encoding.
TEST(LongText, ReadsByTheSameRule) {
  // The value stays 0 through two million zeros and becomes 8 at the last digit, so neither the
  // length nor the digit count may be taken for overflow.
  const std::u16string zeros_then_eight = std::u16string(2'000'000, u'0') + u'8';
  EXPECT_EQ(stage::ParseInt32(std::u16string_view(zeros_then_eight)), 8);
  const std::string plus_zeros_then_eight = '+' + std::string(2'000'000, '0') + '8';
  EXPECT_EQ(stage::ParseInt32(std::string_view(plus_zeros_then_eight)), 8);
  const std::string nines(2'000'000, '9');
  // Overflow gives an empty optional, which the caller can tell apart from a real zero.
  EXPECT_EQ(stage::ParseInt32(std::string_view(nines)), std::nullopt);
}

// --- Typed keys -----------------------------------------------------------

struct KeyCase {
  std::string name;
  int key;
  Qt::KeyboardModifiers modifiers;
  // The characters the key press carries. They can be set without a key code, as in the Cyrillic
  // row.
  QString text;
  QLocale locale;
  QString after;  // the text after the key, typed at the end of "8"
  int beeps;
};

class KeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, RefusedKeysBeepAndLeaveTheText) {
  const KeyCase& c = GetParam();
  Fixture f;
  // The locale has to be set before the key is sent, because it decides which decimal separator is
  // accepted.
  f.spin->setLocale(c.locale);
  // Puts the cursor at the end with nothing selected. Typing "5" then gives "85", not "58", and
  // does not replace a selected "8".
  f.spin->Edit()->end(false);
  f.Key(c.key, c.modifiers, c.text);
  EXPECT_EQ(f.spin->Text(), c.after);
  EXPECT_EQ(f.beeps, c.beeps);
  // A refused key must not run OnChange at all, and an accepted one runs it once. Backspace counts
  // too, as it turns "8" into an empty text.
  EXPECT_EQ(f.changes, c.after == "8" ? 0 : 1);
}

const QLocale kC(QLocale::C);
// The C locale writes decimals with a point and the Russian one with a comma. The entry takes only
// the separator of its own locale, although a text with either one does not read as a number.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);

// The filter judges characters one by one, not the resulting number, so "8+" and "8-" are
// accepted. Control and Alt together stand for AltGr, which types a character, so the euro sign is
// refused with a beep. Control alone makes a shortcut and stays silent. Return and Enter beep,
// whereas Escape and Home neither beep nor change the text.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    testing::Values(KeyCase{"Digit", Qt::Key_5, {}, "5", kC, "85", 0},
                    KeyCase{"Plus", Qt::Key_Plus, {}, "+", kC, "8+", 0},
                    KeyCase{"Minus", Qt::Key_Minus, {}, "-", kC, "8-", 0},
                    KeyCase{"PointInCLocale", Qt::Key_Period, {}, ".", kC, "8.", 0},
                    KeyCase{"CommaInCLocale", Qt::Key_Comma, {}, ",", kC, "8", 1},
                    KeyCase{"CommaInRussianLocale", Qt::Key_Comma, {}, ",", kRussian, "8,", 0},
                    KeyCase{"PointInRussianLocale", Qt::Key_Period, {}, ".", kRussian, "8", 1},
                    KeyCase{"Letter", Qt::Key_A, {}, "a", kC, "8", 1},
                    KeyCase{"CapitalLetter", Qt::Key_E, Qt::ShiftModifier, "E", kC, "8", 1},
                    KeyCase{"Cyrillic", 0, {}, QString::fromUtf8("ж"), kC, "8", 1},
                    KeyCase{"Space", Qt::Key_Space, {}, " ", kC, "8", 1},
                    KeyCase{"Asterisk", Qt::Key_Asterisk, {}, "*", kC, "8", 1},
                    KeyCase{"ArabicIndicDigit", 0, {}, QString::fromUtf8("\u0665"), kC, "8", 1},
                    KeyCase{"AltGrLetter", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier,
                            QString::fromUtf8("€"), kC, "8", 1},
                    KeyCase{"Return", Qt::Key_Return, {}, "\r", kC, "8", 1},
                    KeyCase{"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", kC, "8", 1},
                    KeyCase{"Backspace", Qt::Key_Backspace, {}, "\b", kC, "", 0},
                    KeyCase{"Escape", Qt::Key_Escape, {}, "\x1b", kC, "8", 0},
                    KeyCase{"CtrlA", Qt::Key_A, Qt::ControlModifier, "\x01", kC, "8", 0},
                    KeyCase{"Home", Qt::Key_Home, {}, "", kC, "8", 0}),
    CaseName<KeyCase>);

// --- Input method ---------------------------------------------------------

struct CommitCase {
  std::string name;
  // May hold several characters, which arrive in one event rather than one key press each.
  QString commit;
  QString after;  // the text after the commit, at the end of "8"
  int beeps;
};

class CommitTest : public testing::TestWithParam<CommitCase> {};

TEST_P(CommitTest, CommittedTextIsFilteredAsTyping) {
  const CommitCase& c = GetParam();
  Fixture f;
  f.spin->setLocale(kC);
  f.spin->Edit()->end(false);
  QInputMethodEvent commit;
  commit.setCommitString(c.commit);
  // Committed text reaches the entry without any key event, so a filter that looked only at key
  // presses would let it through.
  QApplication::sendEvent(f.spin->Edit(), &commit);
  EXPECT_EQ(f.spin->Text(), c.after);
  EXPECT_EQ(f.beeps, c.beeps);
  // A commit counts as one change however many characters it adds: "12" turns "8" into "812" and
  // runs OnChange once.
  EXPECT_EQ(f.changes, c.after == "8" ? 0 : 1);
}

// In the mixed row the letter is dropped with one beep and the digits around it are kept, so a
// commit is not refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Commits, CommitTest,
    testing::Values(CommitCase{"Digits", "12", "812", 0}, CommitCase{"Minus", "-", "8-", 0},
                    CommitCase{"Cyrillic", QString::fromUtf8("ж"), "8", 1},
                    CommitCase{"DigitsAroundALetter", QString::fromUtf8("1ж2"), "812", 1},
                    CommitCase{"FullwidthDigit", QString::fromUtf8("\uFF18"), "8", 1},
                    CommitCase{"Space", " ", "8", 1}),
    CaseName<CommitCase>);

// --- Paste ----------------------------------------------------------------

struct PasteCase {
  std::string name;
  QString clip;
  int key;
  Qt::KeyboardModifiers modifiers;
};

class PasteTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, PastedTextIsTakenUnfiltered) {
  const PasteCase& c = GetParam();
  // The braces matter: with QString() this line would declare a function instead of an object. The
  // entry starts empty, so the text afterwards must equal the clip.
  Fixture f(QString{});
  f.Paste(c.clip, c.key, c.modifiers);
  EXPECT_EQ(f.spin->Text(), c.clip);
  EXPECT_EQ(f.beeps, 0);
  EXPECT_EQ(f.changes, 1);
  // None of the clips is a readable int32: they hold letters, spaces, a decimal point or too many
  // digits. Each therefore reads as the minimum, 0.
  EXPECT_EQ(f.spin->Value(), 0);
}

// Both paste shortcuts appear, and the clip of 20,000 characters still fits the entry, so it must
// arrive whole.
INSTANTIATE_TEST_SUITE_P(
    Clips, PasteTest,
    testing::Values(PasteCase{"Letters", "abc", Qt::Key_V, Qt::ControlModifier},
                    PasteCase{"LettersByShiftInsert", "abc", Qt::Key_Insert, Qt::ShiftModifier},
                    PasteCase{"HugeNumber", "99999999999999999999", Qt::Key_V, Qt::ControlModifier},
                    PasteCase{"Spaced", " 12 ", Qt::Key_V, Qt::ControlModifier},
                    PasteCase{"Decimal", "1.5", Qt::Key_Insert, Qt::ShiftModifier},
                    PasteCase{"LongText", QString(20'000, u'x'), Qt::Key_V, Qt::ControlModifier}),
    CaseName<PasteCase>);

// The field has one line: a paste ends at its first line break.
TEST(PasteOfLines, KeepsTheFirstLine) {
  Fixture f(QString{});
  f.Paste(QStringLiteral("5\n6"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.spin->Text(), "5");
  // The cursor stands after the 5 from the first paste, so the 7 is added there. Of "\r\n" no
  // character may remain.
  f.Paste(QStringLiteral("7\r\n8"), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(f.spin->Text(), "57");
}

// The entry keeps at most its maximum length of a paste; nothing breaks.
TEST(PasteBeyondTheEntryLimit, KeepsWhatFitsAndReadsZero) {
  Fixture f(QString{});
  f.Paste(QString(1'000'000, u'7'), Qt::Key_V, Qt::ControlModifier);
  // The expected length comes from the entry itself, so this holds for whatever limit it has.
  EXPECT_EQ(f.spin->Text(), QString(f.spin->Edit()->maxLength(), u'7'));
  EXPECT_EQ(f.spin->Value(), 0);
  // A text that overflows counts as 0 for a step, so Up replaces the whole run of sevens with "1".
  f.Key(Qt::Key_Up);
  EXPECT_EQ(f.spin->Text(), "1");
}

// --- Arrow steps ----------------------------------------------------------

enum class Arrow { kUpButton, kDownButton, kUpKey, kDownKey };

struct StepCase {
  std::string name;
  QString before;
  Arrow arrow;
  QString after;
  // Limits of 0 and 0 do not restrict anything: in the rows that keep these defaults, 100000 still
  // steps to 100001.
  std::int32_t min_value = 0;
  std::int32_t max_value = 0;
};

class StepTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepTest, ArrowsStepByOne) {
  const StepCase& c = GetParam();
  Fixture f(c.before);
  f.spin->SetMinValue(c.min_value);
  f.spin->SetMaxValue(c.max_value);
  // The buttons and the keys are separate ways into the same step, so both are tried.
  switch (c.arrow) {
    case Arrow::kUpButton:
      f.Click(f.spin->UpButton());
      break;
    case Arrow::kDownButton:
      f.Click(f.spin->DownButton());
      break;
    case Arrow::kUpKey:
      f.Key(Qt::Key_Up);
      break;
    case Arrow::kDownKey:
      f.Key(Qt::Key_Down);
      break;
  }
  EXPECT_EQ(f.spin->Text(), c.after);
  // A step is silent even when it stops at a limit, wraps around or starts from unreadable text.
  EXPECT_EQ(f.beeps, 0);
}

// The new text is written from the number, so "+8" becomes "9" without its sign. Without limits
// the step wraps: 2147483647 plus one gives -2147483648. With limits of 0 and 10 the result is
// clamped: 10 stays 10, and -5 goes to -4 and is raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTest,
    testing::Values(StepCase{"UpButton", "8", Arrow::kUpButton, "9"},
                    StepCase{"DownButton", "8", Arrow::kDownButton, "7"},
                    StepCase{"UpKey", "8", Arrow::kUpKey, "9"},
                    StepCase{"DownKey", "8", Arrow::kDownKey, "7"},
                    StepCase{"BelowZero", "0", Arrow::kDownButton, "-1"},
                    StepCase{"FarAboveAnyRange", "100000", Arrow::kUpKey, "100001"},
                    StepCase{"SignDropped", "+8", Arrow::kUpKey, "9"},
                    StepCase{"UnparsedCountsAsZero", "abc", Arrow::kUpButton, "1"},
                    StepCase{"EmptyCountsAsZero", "", Arrow::kDownKey, "-1"},
                    StepCase{"IntMaxWrapsToIntMin", "2147483647", Arrow::kUpButton, "-2147483648"},
                    StepCase{"IntMinWrapsToIntMax", "-2147483648", Arrow::kDownKey, "2147483647"},
                    StepCase{"ToIntMax", "2147483646", Arrow::kUpKey, "2147483647"},
                    StepCase{"AtMaxValue", "10", Arrow::kUpButton, "10", 0, 10},
                    StepCase{"BelowMinValue", "-5", Arrow::kUpKey, "0", 0, 10}),
    CaseName<StepCase>);

// --- Holding an arrow button ----------------------------------------------

// In real time, as Qt's auto-repeat runs it: the press steps at once, the first
// repeat comes 400 ms later and the next ones every 100 ms, and the release ends
// them. Qt's timers may fire up to 5% early; a busy machine only makes them
// late, which the upper bounds allow for.
TEST(Hold, StepsAtOnceThenAfter400ThenEvery100Ms) {
  Fixture f;
  QElapsedTimer clock;
  std::vector<std::int64_t> steps_ms;
  QEventLoop loop;
  // Takes the place of the Fixture's counter and notes the time of each step. The sixth step ends
  // the loop: one from the press and five repeats, which take 8 to 14.
  f.spin->SetOnChange([&] {
    steps_ms.push_back(clock.elapsed());
    if (steps_ms.size() == 6) loop.quit();
  });
  QTimer::singleShot(10'000, &loop, &QEventLoop::quit);  // ends a broken run
  // Must come before the press, because the first step reads the clock while Press is still
  // running.
  clock.start();
  Press(f.spin->UpButton());
  EXPECT_EQ(steps_ms.size(), 1u) << "the press steps at once";
  loop.exec();
  Release(f.spin->UpButton());
  // Stops the test here if steps are missing, since the lines below index into the vector.
  ASSERT_EQ(steps_ms.size(), 6u);
  EXPECT_EQ(f.spin->Text(), "14");
  const std::int64_t first_repeat = steps_ms[1] - steps_ms[0];
  // 400 ms less 5% is 380, so 375 leaves a small margin.
  EXPECT_GE(first_repeat, 375);
  EXPECT_LT(first_repeat, 700);
  std::vector<std::int64_t> later;
  // Starts at 2 to leave out the long first wait, which gives four gaps between repeats.
  for (std::size_t i = 2; i < steps_ms.size(); ++i) later.push_back(steps_ms[i] - steps_ms[i - 1]);
  EXPECT_GE(*std::ranges::min_element(later), 90);
  // Only the shortest gap is held to the upper bound: one repeat on time proves the 100 ms pace,
  // even if a busy machine delays the others.
  EXPECT_LT(*std::ranges::min_element(later), 200);
  // Three repeat periods, long enough for a timer that was not stopped to show itself.
  RunFor(300);
  EXPECT_EQ(f.spin->Text(), "14") << "no step after the release";
}

// An error box shown from OnChange runs its own event loop while the button is
// still held: the repeats that come meanwhile do not step inside the step.
TEST(Hold, NoRepeatStepsInsideAStep) {
  Fixture f;
  f.spin->SetOnChange([&f] {
    // Runs inside Press, with the button still down. 600 ms covers the 400 ms wait and further
    // repeats, so a nested step would raise the count. Only the first change opens a loop, which
    // keeps a failing run from nesting deeper.
    if (++f.changes == 1) RunFor(600);
  });
  Press(f.spin->UpButton());
  // Sent before any other event loop runs, so no repeat can slip in between the end of the step
  // and the release.
  Release(f.spin->UpButton());
  EXPECT_EQ(f.changes, 1);
  EXPECT_EQ(f.spin->Text(), "9");
}

// Takes the position and both button states separately, which a move needs: it is caused by no
// button while the left one is still held.
void MouseAt(QAbstractButton* button, QEvent::Type type, QPoint at, Qt::MouseButton which,
             Qt::MouseButtons held) {
  QMouseEvent event(type, at, button->mapToGlobal(at), which, held, Qt::NoModifier);
  QApplication::sendEvent(button, &event);
}

// Off the arrow the steps pause; back on it they go on at 100 ms, not after
// another 400.
TEST(Hold, PausesOffTheArrowAndGoesOnWhenBack) {
  Fixture f;
  QAbstractButton* up = f.spin->UpButton();
  const QPoint on = up->rect().center();
  // The widget is only 30 pixels high, so 100 pixels below the centre is well outside the arrow.
  const QPoint off = on + QPoint(0, 100);
  MouseAt(up, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
  MouseAt(up, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
  // Longer than the first wait of 400 ms, so a repeat that was not paused would have fired. The 9
  // comes from the press alone.
  RunFor(700);
  EXPECT_EQ(f.spin->Text(), "9") << "no step while off the arrow";
  MouseAt(up, QEvent::MouseMove, on, Qt::NoButton, Qt::LeftButton);
  // Enough for a 100 ms repeat but too short for a new 400 ms wait, so a changed text tells the
  // two apart. The exact number is left open because timing decides how many steps fit.
  RunFor(150);
  EXPECT_NE(f.spin->Text(), "9") << "steps again within 100 ms of coming back";
  MouseAt(up, QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
}

TEST(Hold, OnlyTheLeftButtonSteps) {
  Fixture f;
  for (const Qt::MouseButton which : {Qt::RightButton, Qt::MiddleButton}) {
    MouseAt(f.spin->DownButton(), QEvent::MouseButtonPress, f.spin->DownButton()->rect().center(),
            which, which);
    // Outlasts the 400 ms wait, so both a step at the press and a later repeat would be seen.
    RunFor(500);
    MouseAt(f.spin->DownButton(), QEvent::MouseButtonRelease, f.spin->DownButton()->rect().center(),
            which, Qt::NoButton);
  }
  EXPECT_EQ(f.spin->Text(), "8");
}

// What a screen reader's action does: one step, no repeat.
TEST(ArrowAction, StepsOnce) {
  Fixture f;
  // Steps at once, with no mouse event and no event loop: 8 becomes 7.
  f.spin->DownButton()->click();
  for (int i = 0; i < 2; ++i) {
    f.spin->UpButton()->animateClick();
    // animateClick presses now and releases from a timer about 100 ms later, so the loop must run
    // before the next click. The two clicks take 7 to 8 and then 9, three changes in all.
    RunFor(300);
  }
  // Gives a repeat left running after the last click time to appear.
  RunFor(300);
  EXPECT_EQ(f.spin->Text(), "9");
  EXPECT_EQ(f.changes, 3);
}

// --- OnChange -------------------------------------------------------------

struct ChangeCase {
  std::string name;
  // Performs the edit on a new Fixture that holds "8" with the cursor at its end.
  std::function<void(Fixture&)> edit;
  int changes;
};

class ChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeTest, OnChangeRunsOncePerChangeOfTheText) {
  const ChangeCase& c = GetParam();
  Fixture f;
  // The cursor position decides two rows: Backspace removes the 8, while Delete finds nothing
  // after it and changes nothing.
  f.spin->Edit()->end(false);
  c.edit(f);
  EXPECT_EQ(f.changes, c.changes);
}

// What counts is a change of the text, whoever makes it. SetValue(-3) and SetText run OnChange
// just as typing does, but SetValue(8) leaves "8" as it is and stays silent. A paste of three
// characters is one change, while three typed ones are three.
INSTANTIATE_TEST_SUITE_P(
    Edits, ChangeTest,
    testing::Values(
        ChangeCase{"OneKeystroke", [](Fixture& f) { f.Type("1"); }, 1},
        ChangeCase{"ThreeKeystrokes", [](Fixture& f) { f.Type("-12"); }, 3},
        ChangeCase{"Backspace", [](Fixture& f) { f.Key(Qt::Key_Backspace, {}, "\b"); }, 1},
        ChangeCase{"DeleteAtEnd", [](Fixture& f) { f.Key(Qt::Key_Delete); }, 0},
        ChangeCase{"RefusedKey", [](Fixture& f) { f.Type("x"); }, 0},
        ChangeCase{"Return", [](Fixture& f) { f.Key(Qt::Key_Return, {}, "\r"); }, 0},
        ChangeCase{"TwoUpKeys",
                   [](Fixture& f) {
                     f.Key(Qt::Key_Up);
                     // The second step starts from the 9 left by the first, and each step reports
                     // its own change.
                     f.Key(Qt::Key_Up);
                   },
                   2},
        ChangeCase{"ArrowClick", [](Fixture& f) { f.Click(f.spin->DownButton()); }, 1},
        ChangeCase{"Paste", [](Fixture& f) { f.Paste("123", Qt::Key_V, Qt::ControlModifier); }, 1},
        ChangeCase{"SetValueSame", [](Fixture& f) { f.spin->SetValue(8); }, 0},
        ChangeCase{"SetValueOther", [](Fixture& f) { f.spin->SetValue(-3); }, 1},
        ChangeCase{"SetText", [](Fixture& f) { f.spin->SetText("abc"); }, 1}),
    CaseName<ChangeCase>);

}  // namespace
