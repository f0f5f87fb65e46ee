// The windows on a real X server with a window manager.
#include <gtest/gtest.h>

#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "program_fixture.h"

void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace {

// Gives the window manager up to 5 s to settle what `read` reads, then checks
// it. (QtTest's QTRY_ macros report to QtTest, not GoogleTest: they cannot
// fail a test here.)
template <typename Read, typename T>
void ExpectSettles(Read read, const T& expected) {
  (void)QTest::qWaitFor([&] { return read() == expected; }, 5000);
  EXPECT_EQ(read(), expected);
}

// A click through the X server, as a person's would arrive: unlike QTest's,
// it is subject to the modal window blocking the others.
void ClickOnScreen(QWidget* widget) {
  const QPoint centre = widget->mapToGlobal(widget->rect().center());
  QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()),
                                QString::number(centre.y()), "click", "1"});
  QTest::qWait(300);
}

class FramedWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under tests/with_x11";
  }
  TForm2& form() { return windows_.Main(); }
  ProgramWindows windows_;
};

TEST_F(FramedWindows, MainWindowOpensMaximizedAndRestoresToItsDesignBounds) {
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  const QRect available = form().screen()->availableGeometry();
  ExpectSettles([&] { return form().frameGeometry(); }, available);
  EXPECT_TRUE(form().windowState() & Qt::WindowMaximized);

  form().setWindowState(Qt::WindowNoState);
  ExpectSettles([&] { return form().frameGeometry(); }, QRect(-4, -4, 1032, 746));
  EXPECT_GT(form().geometry().top(), -4) << "the window manager framed it";
  // Nothing is anchored: resizing moves no control.
  form().resize(500, 400);
  ExpectSettles([&] { return form().width(); }, 500);
  EXPECT_EQ(form().Panel1->geometry(), QRect(168, 632, 609, 73));
  EXPECT_EQ(form().Sprite(scene::SpriteId::kis6).Left(), 430);
}

TEST_F(FramedWindows, AboutWindowIsModalKeepsItsPlaceAndTheSceneMovesBehindIt) {
  form().setWindowState(Qt::WindowNoState);
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  TForm4& about = windows_.About();

  const int house_before = form().Scene().HouseX;
  QRect first_place;
  bool walk_started_while_modal = true;
  QTimer::singleShot(1800, [&] {
    first_place = about.frameGeometry();
    ClickOnScreen(form().Button1);  // blocked by the modal window
    walk_started_while_modal = form().Scene().WalkStarted;
    ClickOnScreen(about.Button1);
  });
  ClickOnScreen(form().Button5);
  EXPECT_FALSE(walk_started_while_modal);
  EXPECT_NE(form().Scene().HouseX, house_before);
  EXPECT_EQ(first_place, QRect(379, 306, 329, 179));

  int result = -1;
  QTimer::singleShot(1200, [&] {
    EXPECT_EQ(about.frameGeometry(), first_place);
    about.close();
  });
  result = about.ShowModal();
  EXPECT_EQ(result, platform::mrCancel);
}

TEST_F(FramedWindows, CaptionsAreExactlyTheProgramsOwn) {
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  EXPECT_EQ(form().windowHandle()->title(), QStringLiteral("У Лукоморья дуб зеленый..."));
}

}  // namespace
