// The windows on a real X server with a window manager.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "program_fixture.h"

void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
void PrintTo(const QSize& s, std::ostream* os) {
  *os << s.width() << " x " << s.height();
}

namespace {

// Gives the window manager up to 10 s to settle what `read` reads, then checks
// it. (QtTest's QTRY_ macros report to QtTest, not GoogleTest: they cannot
// fail a test here.)
template <typename Read, typename T>
void ExpectSettles(Read read, const T& expected) {
  (void)QTest::qWaitFor([&] { return read() == expected; }, 10000);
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

// Asks the window manager to act on a window, as a pager or the user's own
// gesture would (source indication 2): the window manager, not the program,
// then moves, sizes or restores it.
class WindowManager {
 public:
  explicit WindowManager(const QWidget& window)
      : connection_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
        window_(static_cast<xcb_window_t>(window.winId())) {}

  void Maximize(bool on) {
    Send("_NET_WM_STATE", {on ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                           Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kSourceUser, 0});
  }
  // Across only, as some window managers' caption buttons do with another
  // mouse button. A window maximized one way only is restored to Qt.
  void MaximizeAcross(bool on) {
    Send("_NET_WM_STATE", {on ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 0, kSourceUser, 0});
  }
  // Frame's top-left at (left, top); client area width x height.
  void MoveResize(int left, int top, int width, int height) {
    constexpr std::uint32_t kAllFour = 0xF << 8;
    Send("_NET_MOVERESIZE_WINDOW",
         {kAllFour | kSourceUser << 12, static_cast<std::uint32_t>(left),
          static_cast<std::uint32_t>(top), static_cast<std::uint32_t>(width),
          static_cast<std::uint32_t>(height)});
  }

 private:
  static constexpr std::uint32_t kSourceUser = 2;

  std::uint32_t Atom(const char* name) {
    const auto cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
  }

  void Send(const char* type, const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window_;
    event.type = Atom(type);
    for (std::size_t i = 0; i < data.size(); ++i) event.data.data32[i] = data[i];
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_send_event(connection_, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
};

// The window id an X property of a window names, or 0.
unsigned long WindowProperty(const QWidget& window, const QString& property) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), property});
  xprop.waitForFinished();
  const QString answer = QString::fromLatin1(xprop.readAllStandardOutput());
  const qsizetype hash = answer.indexOf(u'#');
  return hash < 0 ? 0 : answer.mid(hash + 1).trimmed().toULong(nullptr, 0);
}

class FramedWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under tests/with_x11";
  }
  TForm2& form() { return windows_.Main(); }
  ProgramWindows windows_;
};

// Maximized, and as wide as the screen. (Its frame is no sure sign: for a
// while after a maximize Qt may still add the restored window's margins.)
bool IsMaximized(const QWidget& window) {
  return (window.windowState() & Qt::WindowMaximized) &&
         window.geometry().width() == window.screen()->availableGeometry().width();
}

// Shows the main window as the program does, maximized, and waits for the
// window manager to have it so.
void ShowMaximized(TForm2& form) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ExpectSettles([&] { return IsMaximized(form); }, true);
}

// The frame's top-left and the client area's size, as _NET_MOVERESIZE_WINDOW
// gives them.
struct Placement {
  QPoint frame_top_left;
  QSize client_size;
  bool operator==(const Placement&) const = default;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << "frame at (" << p.frame_top_left.x() << ", " << p.frame_top_left.y() << "), client "
      << p.client_size.width() << " x " << p.client_size.height();
}

Placement PlacementOf(const QWidget& window) {
  return {window.frameGeometry().topLeft(), window.geometry().size()};
}

// Where the window stands a person's look later: nothing moves it back.
template <typename T, typename Read>
void ExpectStays(Read read, const T& expected) {
  QTest::qWait(1500);
  EXPECT_EQ(read(), expected) << "kept";
}

// The first restore, by the window manager as the caption's button does,
// brings the window to its design bounds exactly, frame included, in every
// run: a fresh program each round.
TEST(FirstRestore, BringsTheMainWindowToItsDesignBoundsInEveryRun) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under tests/with_x11";
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    ProgramWindows windows;
    TForm2& form = windows.Main();
    ShowMaximized(form);
    WindowManager(form).Maximize(false);
    const auto frame = [&] { return form.frameGeometry(); };
    ExpectSettles(frame, QRect(-4, -4, 1032, 746));
    EXPECT_GT(form.geometry().top(), -4) << "the window manager framed it";
    ExpectStays(frame, QRect(-4, -4, 1032, 746));
  }
}

// The frame fit is decided at the first restored state, whatever its size. Here
// that state is still as tall as the screen (maximized down, no longer across);
// the window keeps every later size, the design size it comes back to too.
TEST_F(FramedWindows, FirstRestoreAtAnotherSizeLeavesEveryLaterSizeAlone) {
  ShowMaximized(form());
  WindowManager manager(form());
  manager.MaximizeAcross(false);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return form().windowState() == Qt::WindowNoState && form().geometry().width() == 1032;
      },
      10000));
  EXPECT_GT(form().geometry().height(), 746) << "still as tall as the screen";
  QTest::qWait(500);  // a person's reaction
  manager.Maximize(false);
  const auto client_size = [&] { return form().geometry().size(); };
  ExpectSettles(client_size, QSize(1032, 746));
  ExpectStays(client_size, QSize(1032, 746));
}

TEST_F(FramedWindows, NothingIsAnchoredInTheRestoredWindow) {
  form().setWindowState(Qt::WindowNoState);
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  ExpectSettles([&] { return form().frameGeometry(); }, QRect(-4, -4, 1032, 746));
  form().resize(500, 400);
  ExpectSettles([&] { return form().width(); }, 500);
  EXPECT_EQ(form().Panel1->geometry(), QRect(168, 632, 609, 73));
  EXPECT_EQ(form().Sprite(scene::SpriteId::kis6).Left(), 430);
}

// The user moves the window near (left, top) and sizes its client area to
// width x height through the window manager; returns where it then stands.
// (Whether the window manager takes the point for the frame's corner or the
// client area's depends on the window's gravity; either is the user's place.)
Placement MoveAndResize(WindowManager& manager, const QWidget& window, int left, int top, int width,
                        int height) {
  manager.MoveResize(left, top, width, height);
  const auto there = [&] {
    const QRect frame = window.frameGeometry();
    return window.geometry().size() == QSize(width, height) &&
           std::abs(frame.left() - left) <= 40 && std::abs(frame.top() - top) <= 40;
  };
  EXPECT_TRUE(QTest::qWaitFor(there, 10000)) << "moved and sized";
  Placement now = PlacementOf(window);
  (void)QTest::qWaitFor(
      [&] {
        const Placement before = now;
        QTest::qWait(300);
        now = PlacementOf(window);
        return now == before;
      },
      5000);
  return now;
}

// The user moves and sizes the restored window, maximizes it and restores it
// again: it comes back where the user last left it, every time.
TEST_F(FramedWindows, RestoreBringsBackTheUsersPlacement) {
  ShowMaximized(form());
  WindowManager manager(form());
  const auto placement = [&] { return PlacementOf(form()); };
  manager.Maximize(false);
  ExpectSettles([&] { return form().frameGeometry(); }, QRect(-4, -4, 1032, 746));
  const std::array<QRect, 2> users = {QRect(200, 150, 700, 500), QRect(30, 20, 900, 650)};
  for (const QRect& user : users) {
    SCOPED_TRACE(testing::Message() << "left at " << testing::PrintToString(user));
    QTest::qWait(500);  // a person's reaction
    const Placement left =
        MoveAndResize(manager, form(), user.left(), user.top(), user.width(), user.height());
    manager.Maximize(true);
    ExpectSettles([&] { return IsMaximized(form()); }, true);
    QTest::qWait(500);
    manager.Maximize(false);
    ExpectSettles(placement, left);
    ExpectStays(placement, left);
  }
}

// A resize the user makes at once after a restore is the one kept: nothing
// puts the window back behind the user's back, on the first restore or later.
TEST_F(FramedWindows, ResizeRightAfterARestoreIsKept) {
  ShowMaximized(form());
  WindowManager manager(form());
  const auto placement = [&] { return PlacementOf(form()); };
  const std::array<QRect, 2> users = {QRect(100, 80, 700, 500), QRect(60, 40, 640, 480)};
  bool first = true;
  for (const QRect& user : users) {
    SCOPED_TRACE(testing::Message() << "resized to " << testing::PrintToString(user));
    manager.Maximize(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().windowState() == Qt::WindowNoState; }, 10000));
    if (first) ExpectSettles([&] { return form().frameGeometry(); }, QRect(-4, -4, 1032, 746));
    first = false;
    const Placement left =
        MoveAndResize(manager, form(), user.left(), user.top(), user.width(), user.height());
    ExpectStays(placement, left);
    manager.Maximize(true);
    ExpectSettles([&] { return IsMaximized(form()); }, true);
  }
}

TEST_F(FramedWindows, AboutWindowIsTransientForTheMainWindow) {
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  TForm4& about = windows_.About();
  unsigned long transient_for = 0;
  QRect place;
  QTimer::singleShot(1000, [&] {
    transient_for = WindowProperty(about, "WM_TRANSIENT_FOR");
    place = about.frameGeometry();
    about.close();
  });
  about.ShowModal();
  EXPECT_EQ(transient_for, form().winId());
  EXPECT_EQ(place, QRect(379, 306, 329, 179));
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
  EXPECT_EQ(result, qt_platform::mrCancel);
}

// Shown again and again, the about window opens where it stood last.
TEST_F(FramedWindows, AboutWindowKeepsItsPlaceBetweenShowings) {
  ShowMaximized(form());
  TForm4& about = windows_.About();
  std::vector<QRect> places;
  for (int showing = 0; showing < 3; ++showing) {
    QTimer::singleShot(0, [&] {
      (void)QTest::qWaitForWindowExposed(&about);
      QTest::qWait(700);
      places.push_back(about.frameGeometry());
      about.close();
    });
    about.ShowModal();
  }
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0], QRect(379, 306, 329, 179));
  EXPECT_EQ(places[1], places[0]);
  EXPECT_EQ(places[2], places[0]);
}

TEST_F(FramedWindows, CaptionsAreExactlyTheProgramsOwn) {
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  EXPECT_EQ(form().windowHandle()->title(), QStringLiteral("У Лукоморья дуб зеленый..."));
}

}  // namespace
