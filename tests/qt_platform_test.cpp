/*
 * Exercises the Qt side of the stage on a running event loop: timers, sprites drawn on a form, the
 * error box, buttons, modal forms and pictures loaded in advance. The timer tests are typed, so
 * one body runs against both virtual and real time. The drawing tests put sprites on a form, then
 * read pixels from a rendered image or collect the regions Qt asks it to paint. A modal call
 * blocks its caller, so those tests queue the closing action on a single-shot timer before they
 * open the window. The picture tests compare a read-ahead load with a direct one on files in a
 * scratch directory.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_fixtures.h"
#include "picture/picture_file.h"

#include "qt_platform/application.h"
#include "qt_platform/button.h"
#include "qt_platform/form.h"
#include "qt_platform/image_sprite.h"
#include "qt_platform/pictures_ahead.h"
#include "qt_platform/timer.h"
#include "scratch_dir.h"
#include "stage/error_box.h"
#include "support/virtual_clock.h"

namespace {

// ---------------------------------------------------------------- timers

// The same contract holds for the window's timers on Qt's event loop and for
// the virtual ones the scene's tests use. Real-time steps are wide enough that
// a loaded machine does not blur them.
struct VirtualTimers {
  scene::VirtualClock clock;
  std::unique_ptr<stage::Timer> Make(bool enabled, std::uint32_t interval) {
    return std::make_unique<scene::VirtualTimer>(clock, enabled, interval);
  }
  // Moves virtual time forward at once, so these variants of the tests cost no real waiting.
  void Wait(int milliseconds) { clock.Advance(static_cast<std::uint64_t>(milliseconds)); }
};

struct QtTimers {
  std::unique_ptr<stage::Timer> Make(bool enabled, std::uint32_t interval) {
    return std::make_unique<qt_platform::Timer>(enabled, interval);
  }
  // qWait keeps the event loop running while it waits; a plain sleep would block the loop and no
  // Qt timer could tick.
  void Wait(int milliseconds) { QTest::qWait(milliseconds); }
};

// Holds one timer of either kind and counts its ticks. Test bodies reach the members through
// `this->`, because the base class depends on the template parameter.
template <typename Timers>
class TimerContract : public testing::Test {
 protected:
  // The handler captures the fixture, and the returned reference is good until the next Make or
  // the end of the test.
  stage::Timer& Make(bool enabled, std::uint32_t interval) {
    timer_ = timers_.Make(enabled, interval);
    timer_->SetOnTimer([this] { ++ticks_; });
    return *timer_;
  }
  void Wait(int milliseconds) { timers_.Wait(milliseconds); }
  int Ticks() const { return ticks_; }

 private:
  // Declared before timer_ so that it is destroyed after it: a virtual timer is built on the clock
  // held in here.
  Timers timers_;
  std::unique_ptr<stage::Timer> timer_;
  int ticks_ = 0;
};

using TimerKinds = testing::Types<VirtualTimers, QtTimers>;
TYPED_TEST_SUITE(TimerContract, TimerKinds);

// An enabled timer with interval 0 stays silent but still reports itself enabled. Setting 100 must
// be enough to start it: 250 ms leaves room for ticks at 100 and 200, and one is asked for so that
// a slow machine passes.
TYPED_TEST(TimerContract, ZeroIntervalGivesNoTicksUntilAnIntervalIsSet) {
  stage::Timer& timer = this->Make(true, 0);
  this->Wait(300);
  EXPECT_EQ(this->Ticks(), 0);
  EXPECT_TRUE(timer.Enabled());
  timer.SetInterval(100);
  this->Wait(250);
  EXPECT_GE(this->Ticks(), 1);
}

// Enabling starts a timer that was made disabled, with the interval it was made with: 200 ms
// leaves room for several ticks of 50.
TYPED_TEST(TimerContract, DisabledGivesNoTicks) {
  stage::Timer& timer = this->Make(false, 50);
  this->Wait(300);
  EXPECT_EQ(this->Ticks(), 0);
  timer.SetEnabled(true);
  this->Wait(200);
  EXPECT_GE(this->Ticks(), 1);
}

// The check falls at 250 + 300 = 550 ms, after the tick due at 400 and before the next at 800, so
// exactly one tick proves that neither assignment restarted the period.
TYPED_TEST(TimerContract, SameValueAssignmentsKeepTheTiming) {
  stage::Timer& timer = this->Make(true, 400);
  this->Wait(250);
  timer.SetEnabled(true);
  timer.SetInterval(400);
  this->Wait(300);  // due at 400; timed afresh it would come at 650
  EXPECT_EQ(this->Ticks(), 1);
}

// Switching off and on at 250 ms moves the due time to 250 + 400 = 650. At 550 nothing has come;
// at 800 one tick has, and the next would be at 1050.
TYPED_TEST(TimerContract, EnablingAgainTimesAfresh) {
  stage::Timer& timer = this->Make(true, 400);
  this->Wait(250);
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  this->Wait(300);  // due at 650 now
  EXPECT_EQ(this->Ticks(), 0);
  this->Wait(250);
  EXPECT_EQ(this->Ticks(), 1);
}

// The new period counts from the change, not from the last start: 250 + 500 = 750. So there is no
// tick at 650 and one at 900, with the following one not due until 1250.
TYPED_TEST(TimerContract, NewIntervalRetimesAnEnabledTimer) {
  stage::Timer& timer = this->Make(true, 400);
  this->Wait(250);
  timer.SetInterval(500);
  this->Wait(400);  // due at 750 now
  EXPECT_EQ(this->Ticks(), 0);
  this->Wait(250);
  EXPECT_EQ(this->Ticks(), 1);
  EXPECT_EQ(timer.Interval(), 500u);
}

// ---------------------------------------------------------------- drawing

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                        kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// The size is multiplied as int before the cast, so width and height must be non-negative and
// small enough for their product to fit.
picture::Bitmap Solid(int width, int height, std::uint32_t colour) {
  return {width, height, picture::PixelBuffer(static_cast<std::size_t>(width * height), colour)};
}

// Draws sprites on a small form that most tests never show; grab renders it to a pixmap without a
// visible window.
class FormDrawing : public testing::Test {
 protected:
  void SetUp() override { form_.resize(40, 30); }

  // Sprites stack in the order they are added, the latest on top. The reference stays good while
  // the vector grows, because the sprite itself lives on the heap. An empty picture is not set at
  // all, which leaves the sprite as it was constructed.
  qt_platform::ImageSprite& Add(const char* name, QRect place, const picture::Bitmap& picture) {
    controls_.push_back(std::make_unique<qt_platform::ImageSprite>(
        form_, name, place.left(), place.top(), place.width(), place.height()));
    if (!picture.Empty()) controls_.back()->SetPicture(picture);
    return *controls_.back();
  }
  // Renders the whole form again on each call, so it shows the state at that moment; a test with
  // many probes takes one shot instead.
  QRgb At(int x, int y) { return form_.grab().toImage().pixel(x, y); }
  // The colour expected wherever no sprite has drawn.
  QRgb Face() const { return form_.palette().color(QPalette::Button).rgb(); }

  qt_platform::Form form_;
  // Declared after form_, so the sprites go before the form they were built on.
  std::vector<std::unique_ptr<qt_platform::ImageSprite>> controls_;
};

TEST_F(FormDrawing, ComposesInStackingOrderWithTheDrawingRules) {
  qt_platform::ImageSprite& walker = Add("walker", {2, 2, 4, 4}, Solid(4, 4, kRed));
  Add("background", {0, 0, 20, 10}, Solid(20, 10, kGreen));
  Add("lower", {22, 0, 5, 5}, Solid(5, 5, kBlue));
  Add("upper", {22, 0, 5, 5}, Solid(5, 5, kWhite));
  // The 3 x 3 picture fills x 0 to 2 and y 12 to 14 of its 6 x 6 rectangle, so (2, 14) is its last
  // pixel and (4, 16) shows the form.
  Add("small", {0, 12, 6, 6}, Solid(3, 3, kBlack));
  // The 6 x 6 picture is cut to x 10 to 12 and y 12 to 14, so (13, 14) lies one pixel beyond the
  // clip.
  Add("large", {10, 12, 3, 3}, Solid(6, 6, kBlue));
  Add("empty", {30, 0, 5, 5}, {});
  Add("hidden", {30, 10, 5, 5}, Solid(5, 5, kRed)).SetVisible(false);

  const QImage shot = form_.grab().toImage();
  const struct {
    const char* what;
    int x, y;
    QRgb colour;
  } probes[] = {
      {"a shown frame under the background is not seen", 3, 3, kGreen},
      {"the upper of two sprites at one place covers the lower", 24, 2, kWhite},
      {"a smaller picture draws at natural size", 2, 14, kBlack},
      {"and leaves the rest of its rectangle to what lies beneath", 4, 16, Face()},
      {"a larger picture is clipped to its rectangle", 12, 14, kBlue},
      {"nothing beyond the clip", 13, 14, Face()},
      {"an empty picture draws nothing", 32, 2, Face()},
      {"a hidden sprite draws nothing", 32, 12, Face()},
  };
  for (const auto& probe : probes) {
    EXPECT_EQ(shot.pixel(probe.x, probe.y), probe.colour) << probe.what;
  }

  // Raised above the background, the walker covers x and y from 2 to 5; (6, 6) is just outside it
  // and stays green.
  walker.BringToFront();
  EXPECT_EQ(At(3, 3), kRed);
  EXPECT_EQ(At(6, 6), kGreen);
}

// A screen reader sees an image control with a name as a picture on its form,
// before the form's child widgets; one without a name not at all.
TEST_F(FormDrawing, NamedImageControlsArePicturesToAScreenReader) {
  // This sprite gets no accessible name, so the count of two below stands for the named background
  // and the button.
  Add("walker", {2, 2, 4, 4}, Solid(4, 4, kRed));
  auto background = std::make_unique<qt_platform::ImageSprite>(form_, "background", 0, 0, 20, 10);
  background->SetAccessibleName(QStringLiteral("Лукоморье"));
  background->SetAccessibleDescription(QStringLiteral("Дуб зеленый"));
  auto* button = new QPushButton(QStringLiteral("ПЕСНЯ"), &form_);
  button->setGeometry(0, 20, 20, 10);

  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&form_);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->childCount(), 2);
  QAccessibleInterface* picture = form->child(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Лукоморье"));
  EXPECT_EQ(picture->text(QAccessible::Description), QStringLiteral("Дуб зеленый"));
  EXPECT_EQ(picture->rect(), QRect(form_.mapToGlobal(QPoint(0, 0)), QSize(20, 10)));
  EXPECT_EQ(picture->parent(), form);
  EXPECT_EQ(form->indexOfChild(picture), 0);
  QAccessibleInterface* button_interface = QAccessible::queryAccessibleInterface(button);
  EXPECT_EQ(form->child(1), button_interface);
  EXPECT_EQ(form->indexOfChild(button_interface), 1);
  // childAt takes screen coordinates. The point (10, 8) lies in the background, clear of the
  // walker and above the button, which starts at y 20.
  const QPoint inside = form_.mapToGlobal(QPoint(10, 8));
  EXPECT_EQ(form->childAt(inside.x(), inside.y()), picture);

  // Hiding keeps the picture among the form's children and marks it invisible; destroying the
  // sprite takes it out.
  background->SetVisible(false);
  EXPECT_TRUE(picture->state().invisible);
  background.reset();
  EXPECT_EQ(form->childCount(), 1);
  // The interface is asked after its sprite has gone, so it has to outlive the sprite and report
  // itself invalid: an assistive client may still hold the pointer.
  EXPECT_FALSE(picture->isValid());
}

TEST_F(FormDrawing, ChildWidgetsLieAboveEverySprite) {
  // A local child of form_: it is destroyed at the end of the test body, before the form, and so
  // removes itself from the form's children.
  QWidget panel(&form_);
  panel.setGeometry(0, 20, 40, 10);
  panel.setAutoFillBackground(true);
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, QColor(1, 2, 3));
  panel.setPalette(palette);
  qt_platform::ImageSprite& sprite = Add("sprite", {0, 15, 10, 10}, Solid(10, 10, kRed));
  sprite.BringToFront();
  // The sprite spans y 15 to 24 and the panel begins at 20. Row 17 is the sprite alone; row 22 is
  // in both, and the panel wins even after BringToFront.
  EXPECT_EQ(At(5, 17), kRed);
  EXPECT_EQ(At(5, 22), qRgb(1, 2, 3));
}

// Threads Qt's thread pool has started in this process (they live on idle).
int PooledThreads() {
  // Linux lists a process's threads under /proc/self/task, with each name in `comm`. Names there
  // are limited to 15 characters, which the one looked for fills exactly. A thread that ends
  // during the scan leaves the name empty and is not counted.
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.starts_with("Thread (pooled)")) ++count;
  }
  return count;
}

// Taller than the scene's sprites and a few bands of painting high, with every
// row its own colour, so that a row painted twice, from the wrong source row or
// not at all shows.
TEST_F(FormDrawing, PaintsEveryRowOfATallRegionOnItsOwnThread) {
  form_.resize(40, 230);
  picture::Bitmap rows = Solid(20, 200, 0);
  for (int y = 0; y < 200; ++y) {
    // Rows are stored one after another without padding, so row y starts at y * 20. Row 10, for
    // example, becomes qRgb(10, 245, 7).
    std::fill_n(rows.pixels.begin() + y * 20, 20, qRgb(y, 255 - y, 7));
  }
  Add("rows", {0, 0, 20, 200}, rows);
  // Covers rows 90 to 219 and so reaches past the end of the picture beneath it at 200, which
  // tests the two sprites' lower edges separately.
  Add("upper", {6, 90, 8, 130}, Solid(8, 130, kBlue));
  // An X server's 24-bit window, and a region of more than one rectangle, as
  // when two sprites change in one tick: the case the bands are for.
  QImage shot(form_.size(), QImage::Format_RGB32);
  // Idle pool threads stay alive for a while, so one started by the render below would still show
  // up in the second count.
  const int threads_before = PooledThreads();
  form_.render(&shot, {}, QRegion(0, 0, 25, 230) + QRegion(28, 0, 12, 230));
  EXPECT_EQ(PooledThreads(), threads_before);
  // Paints the gap at x 25 to 27 that the first call left. render puts the region's top left
  // corner at the given offset, so 25 keeps the strip in its own place.
  form_.render(&shot, QPoint(25, 0), QRegion(25, 0, 3, 230));

  for (int y = 0; y < 230; ++y) {
    SCOPED_TRACE(y);
    // Column 1 meets the tall picture alone, column 8 both sprites and column 30 neither. At row
    // 210 column 8 is still blue although the tall picture has ended; at 225 it shows the form.
    EXPECT_EQ(shot.pixel(1, y), y < 200 ? qRgb(y, 255 - y, 7) : Face());
    EXPECT_EQ(shot.pixel(8, y), y >= 90 && y < 220 ? kBlue
                                : y < 200          ? qRgb(y, 255 - y, 7)
                                                   : Face());
    EXPECT_EQ(shot.pixel(30, y), Face());
  }
}

// Records the region of each paint the form receives.
class PaintRecorder : public QObject {
 public:
  // Runs before the form handles the event. Returning false lets the paint go on; true would
  // swallow it and leave the form unpainted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  std::vector<QRegion> regions;
};

TEST_F(FormDrawing, RepaintsOnlyWhatAChangeTouches) {
  // The picture is 4 x 4 in a 5 x 5 rectangle, so the regions expected below also show that the
  // drawn part is repainted, not the whole rectangle.
  qt_platform::ImageSprite& sprite = Add("sprite", {2, 2, 5, 5}, Solid(4, 4, kRed));
  Add("other", {20, 20, 5, 5}, Solid(5, 5, kBlue));
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  // Works off what is still pending from showing the window, so that the first full paint is not
  // charged to a change.
  QCoreApplication::processEvents();
  PaintRecorder recorder;
  form_.installEventFilter(&recorder);

  // Applies one change and returns the union of the regions painted for it. Qt queues updates, so
  // events must be processed before reading; an empty region means that nothing was painted.
  const auto repainted = [&](auto change) {
    recorder.regions.clear();
    change();
    QCoreApplication::processEvents();
    QRegion all;
    for (const QRegion& region : recorder.regions) all += region;
    return all;
  };
  // A move repaints the old place, to uncover what lay beneath, and the new one. Setting the same
  // value again paints nothing.
  EXPECT_EQ(repainted([&] { sprite.SetLeft(10); }), QRegion(2, 2, 4, 4) + QRegion(10, 2, 4, 4));
  EXPECT_EQ(repainted([&] { sprite.SetLeft(10); }), QRegion());
  EXPECT_EQ(repainted([&] { sprite.SetVisible(false); }), QRegion(10, 2, 4, 4));
  // A move while hidden paints nothing but is remembered: the sprite reappears at top 5.
  EXPECT_EQ(repainted([&] { sprite.SetTop(5); }), QRegion());
  EXPECT_EQ(repainted([&] { sprite.SetVisible(true); }), QRegion(10, 5, 4, 4));
  // Raising the sprite above \"other\" repaints it; once it is on top, a second call changes
  // nothing.
  EXPECT_EQ(repainted([&] { sprite.BringToFront(); }), QRegion(10, 5, 4, 4));
  EXPECT_EQ(repainted([&] { sprite.BringToFront(); }), QRegion());
  form_.removeEventFilter(&recorder);
}

// ---------------------------------------------------------------- errors

// Waits for the modal error box, reads it and presses its OK button.
struct BoxReading {
  QString title, text;
  // Starts as NoIcon, with no buttons, so a box that was never read fails the checks instead of
  // matching by chance.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Call this before whatever opens the box. `reading` is held by reference and must live until the
// timer fires, while `while_open` is copied because the parameter is gone by then.
void ReadAndDismissBoxSoon(BoxReading& reading, std::function<void()> while_open = {}) {
  QTimer::singleShot(300, [&reading, while_open] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed assertion here leaves the lambda alone, so the null box is not touched and the test
    // carries on to its own checks.
    ASSERT_NE(box, nullptr);
    reading = {box->windowTitle(), box->text(), box->icon(),
               static_cast<int>(box->buttons().size())};
    // Runs while the box is still open, before the click ends its loop.
    if (while_open) while_open();
    box->button(QMessageBox::Ok)->click();
  });
}

// The exception must stop the handler, not the program. Its text gains a full stop in the box and
// the title is the application's name. With a 50 ms timer and the box read at 300 ms, several
// ticks fit; two are enough to show that the loop is live.
TEST(RunHandler, ShowsAnEscapingExceptionInTheErrorBoxAndGoesOn) {
  QCoreApplication::setApplicationName(QStringLiteral("ORMI"));
  qt_platform::Timer timer(true, 50);
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  BoxReading reading;
  int ticks_while_open = 0;
  ReadAndDismissBoxSoon(reading, [&] { ticks_while_open = ticks; });

  bool after_throw = false;
  qt_platform::RunHandler([&] {
    throw std::runtime_error("Bitmap image is not valid");
    after_throw = true;
  });

  EXPECT_FALSE(after_throw);
  EXPECT_EQ(reading.title, "ORMI");
  EXPECT_EQ(reading.text, "Bitmap image is not valid.");
  EXPECT_EQ(reading.icon, QMessageBox::Critical);
  EXPECT_EQ(reading.buttons, 1);
  EXPECT_GE(ticks_while_open, 2) << "the box's own loop delivers timer ticks";
}

// Nothing in the test wraps the handler, so the timer itself has to catch what the tick throws.
// The first tick throws at about 20 ms, the box is closed at about 300, and the wait to 600 leaves
// time for further ticks.
TEST(RunHandler, CatchesAnExceptionThrownFromATimerTick) {
  QCoreApplication::setApplicationName(QStringLiteral("ORMI"));
  qt_platform::Timer timer(true, 20);
  int ticks = 0;
  timer.SetOnTimer([&] {
    if (++ticks == 1) throw stage::Error("Not enough timers available");
  });
  BoxReading reading;
  ReadAndDismissBoxSoon(reading);
  QTest::qWait(600);
  EXPECT_EQ(reading.text, "Not enough timers available.");
  EXPECT_GT(ticks, 1);
}

// ---------------------------------------------------------------- buttons

TEST(Button, ClicksWithMouseSpaceAndEnterButNotOtherKeys) {
  qt_platform::Form form;
  // The form owns the button as its parent and deletes it, so the test must not.
  auto* button = new qt_platform::Button(QStringLiteral("ПЕСНЯ"), &form);
  int clicks = 0;
  button->SetOnClick([&] { ++clicks; });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  button->setFocus();

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(clicks, 3);
  // Qt marks keypad keys with KeypadModifier, so this modifier has to be accepted where Control
  // and Shift are not.
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 4) << "the keypad's Enter";
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
  QTest::keyClick(button, Qt::Key_Escape);
  QTest::keyClick(button, Qt::Key_A);
  EXPECT_EQ(clicks, 4);
}

// What ShowModal returns when `act` runs in it, or kStillShown when nothing
// has ended it 5 s later: a window that does not end fails the test rather
// than hanging it.
constexpr int kStillShown = 99;
// ShowModal blocks, so the action is queued first to run 200 ms into the modal loop. `context`
// drops the action if that object is destroyed before then.
int ShowModalWhile(qt_platform::Form& form, QObject* context, const std::function<void()>& act) {
  QTimer::singleShot(200, context, act);
  // A local timer, stopped on return; a static single shot would stay armed and could end a later
  // ShowModal on the same form.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &form,
                   [&form] { form.SetModalResult(kStillShown); });
  watchdog.start(5000);
  return form.ShowModal();
}

// One dialog is shown four times, first ending in OK and then in Cancel, so a result left over
// from an earlier run would show up as a wrong one.
TEST(Form, ModalResultEndsShowModal) {
  qt_platform::Form dialog;
  auto* ok = new qt_platform::Button(QStringLiteral("OK"), &dialog);
  ok->SetModalResult(qt_platform::mrOk);
  EXPECT_EQ(ShowModalWhile(dialog, ok, [ok] { ok->click(); }), qt_platform::mrOk);
  EXPECT_FALSE(dialog.isVisible());

  EXPECT_EQ(ShowModalWhile(dialog, &dialog, [&dialog] { dialog.close(); }), qt_platform::mrCancel);

  // Esc, on the window or on its focused button, ends it as the close button does.
  EXPECT_EQ(
      ShowModalWhile(dialog, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); }),
      qt_platform::mrCancel);
  // The key goes to the button, not the window, so the form must learn of an Esc that a child
  // receives.
  EXPECT_EQ(ShowModalWhile(dialog, ok, [ok] { QTest::keyClick(ok, Qt::Key_Escape); }),
            qt_platform::mrCancel);
  EXPECT_FALSE(dialog.isVisible());
}

// ---------------------------------------------------------------- pictures read ahead

// What a load gives: the picture's size and pixels, or what it threw.
std::string Loaded(const std::function<picture::Bitmap()>& load) {
  // Success and failure both become text, so one comparison covers the picture and the error
  // message. A 2 x 1 picture with pixels 1 and 2 gives \"2 x 1: 1 2\".
  try {
    const picture::Bitmap bitmap = load();
    std::string text = std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) + ":";
    for (const std::uint32_t pixel : bitmap.pixels) text += " " + std::to_string(pixel);
    return text;
  } catch (const std::exception& error) {
    return error.what();
  }
}

// Runs each load twice, through the read-ahead object and directly, and wants the same picture or
// the same error, whatever the order of loads and however the list read ahead differs from them.
TEST(PicturesAhead, EveryLoadGivesWhatReadingItsFileGives) {
  struct Case {
    const char* what;
    std::vector<std::string> ahead;
    std::vector<std::string> loads;
  };
  const Case cases[] = {
      {"in order, one file read twice", {"a.bmp", "b.bmp", "a.bmp"}, {"a.bmp", "b.bmp", "a.bmp"}},
      {"a missing file", {"a.bmp", "missing.bmp"}, {"a.bmp", "missing.bmp"}},
      {"not a bitmap, then loads past it", {"notes.txt", "a.bmp"}, {"notes.txt", "a.bmp"}},
      {"a cut file", {"cut.bmp", "b.bmp"}, {"cut.bmp"}},
      {"loads out of the order read", {"a.bmp", "b.bmp"}, {"b.bmp", "a.bmp", "b.bmp"}},
      {"more loads than were read ahead", {"a.bmp"}, {"a.bmp", "b.bmp", "a.bmp"}},
      {"nothing read ahead", {}, {"b.bmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    WriteFile("a.bmp", bmp_fixtures::Rgb24().Build());
    WriteFile("b.bmp", bmp_fixtures::Pal8().Build());
    // Holds the same bytes as a.bmp, so any difference in the outcome comes from the file's name.
    WriteFile("notes.txt", bmp_fixtures::Rgb24().Build());
    WriteFile("cut.bmp", bmp_fixtures::Cut(bmp_fixtures::Rgb24().Build(), 60));
    // Made after the files are written, because reading may begin as soon as it has the list.
    qt_platform::PicturesAhead ahead(c.ahead);
    for (const std::string& file : c.loads) {
      EXPECT_EQ(Loaded([&] { return ahead.Take(file); }),
                Loaded([&] { return picture::LoadPictureFile(file); }))
          << file;
    }
  }
}

// The reading ahead stops where a load fails, as the loads themselves do: a
// file after it is read only when it is loaded.
TEST(PicturesAhead, NothingIsReadAheadPastALoadThatFails) {
  const ScratchDir dir;
  // Neither file exists yet. A reader that went past the first failure would also record one for
  // later.bmp, and the Take below would give that error although the file has been written by
  // then.
  qt_platform::PicturesAhead ahead({"missing.bmp", "later.bmp"});
  EXPECT_THROW(ahead.Take("missing.bmp"), std::exception);
  QTest::qWait(100);  // time enough for a reader that went on to fail on later.bmp
  WriteFile("later.bmp", bmp_fixtures::Rgb24().Build());
  EXPECT_EQ(Loaded([&] { return ahead.Take("later.bmp"); }),
            Loaded([] { return picture::LoadPictureFile("later.bmp"); }));
}

}  // namespace
