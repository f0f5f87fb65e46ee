// The table of user scenarios (scenarios.json) carried out on the desktop
// program: its real windows on a real X server, driven as a user drives them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_fixture.h"

// googletest finds this by argument-dependent lookup, so it stands in QJsonObject's own namespace,
// the global one; a failing row is then reported by its name.
void PrintTo(const QJsonObject& scenario, std::ostream* os) {
  *os << scenario["name"].toString().toStdString();
}

namespace {

// A file that cannot be opened, text that is not JSON and a missing \"scenarios\" key all give an
// empty array, and so no rows.
QJsonArray Scenarios() {
  QFile file(QStringLiteral(LUKOMORYE_SCENARIOS));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object()["scenarios"].toArray();
}

// The key names a scenario may use. The lookup is by `at`, which throws on a name that is not
// listed.
const std::map<QString, Qt::Key> kKeys{{"End", Qt::Key_End},      {"Enter", Qt::Key_Return},
                                       {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},
                                       {"Tab", Qt::Key_Tab},      {"Space", Qt::Key_Space},
                                       {"Escape", Qt::Key_Escape}};

// What the user sees, and the steps that change it.
class Driver {
 public:
  // Waits for the window to become active, because key steps go to the application's focus widget
  // and there is none without an active window.
  Driver() {
    form().setWindowState(Qt::WindowNoState);
    form().show();
    form().activateWindow();
    (void)QTest::qWaitForWindowActive(&form());
  }

  TForm2& form() { return windows_.Main(); }

  // Turns a name from the table into a widget. \"Form4.\" is six characters, so the rest of such a
  // name is looked up in the about window. Other names are sought in Panel1, and an unknown one
  // gives null.
  QWidget* Control(const QString& name) {
    if (name == "up") return form().SpinEdit1->UpButton();
    if (name == "down") return form().SpinEdit1->DownButton();
    if (name == "SpinEdit1") return form().SpinEdit1->Edit();
    if (name.startsWith("Form4.")) return windows_.About().findChild<QWidget*>(name.mid(6));
    return form().Panel1->findChild<QWidget*>(name);
  }

  // The reverse of Control: the spin edit's inner field is reported as SpinEdit1 and the about
  // window's widgets get their prefix back, so a table can use one name for both.
  QString Focus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return "nobody";
    if (focus == form().SpinEdit1->Edit()) return "SpinEdit1";
    if (focus->window() == &windows_.About()) return "Form4." + focus->objectName();
    return focus->objectName();
  }
  QString Field() { return form().SpinEdit1->Text(); }
  QString About() { return windows_.About().isVisible() ? "open" : "closed"; }
  bool Ended() { return !form().isVisible(); }

  // Carries out the steps one by one from the event loop and returns when they are done, when one
  // fails or when the time limit is reached.
  void Run(const QJsonArray& steps) {
    QEventLoop done;
    qsizetype next = 0;
    std::function<void()> run_next;
    run_next = [&] {
      // The end is checked on a turn of its own after the last action. A recorded failure stops
      // the run, so later steps do not act on a state the table did not foresee.
      if (next == steps.size() || !failures_.empty()) {
        done.quit();
        return;
      }
      // A step is an action and an argument; a missing argument reads as an undefined value, which
      // gives an empty string or 0.
      const QJsonArray step = steps[next++].toArray();
      const QString action = step[0].toString();
      if (action == "wait") {
        // Queues the next step for later instead of at once, so the program runs undisturbed in
        // between.
        QTimer::singleShot(step[1].toInt(), &form(), run_next);
        return;
      }
      // A click or a key may open the modal about window, whose loop the
      // next steps run in, as a user's would.
      QTimer::singleShot(0, &form(), run_next);
      Do(action, step[1]);
    };
    QTimer::singleShot(0, &form(), run_next);
    // Ends a broken run, a modal loop included.
    QTimer::singleShot(30'000, &done, [this, &done] {
      // The failure is recorded first, which stops further steps. Then the about window's modal
      // loop is ended, and last the outer one, which cannot return while a nested loop is running.
      failures_.push_back("the steps did not end within 30 s");
      windows_.About().SetModalResult(qt_platform::mrCancel);
      done.quit();
    });
    done.exec();
  }

  const std::vector<std::string>& Failures() const { return failures_; }
  // Stays like this unless a step watches the cat, so a row that expects a direction without
  // watching fails.
  QString walking = "not watched";
  double steps_per_second = 0;

 private:
  // Sends the event straight to the widget, so `at` may lie outside it. `button` is the one that
  // changed and `held` the state afterwards: Left and Left for a press, none and Left for a move,
  // Left and none for a release.
  void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
             Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  // Collects the message instead of failing on the spot, so that Run can stop and the test can
  // report it.
  void Expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
  }

  void Do(const QString& action, const QJsonValue& argument) {
    const QString text = argument.toString();
    if (action == "focus") {
      // With the Tab reason a Qt line edit selects its text on entry, as it does for a user who
      // tabs into it.
      Control(text)->setFocus(Qt::TabFocusReason);
    } else if (action == "key") {
      // Goes to whatever has the focus now, so the outcome depends on the steps before.
      QTest::keyClick(QApplication::focusWidget(), kKeys.at(text));
    } else if (action == "type") {
      QTest::keyClicks(QApplication::focusWidget(), text);
    } else if (action == "select all") {
      form().SpinEdit1->Edit()->selectAll();
    } else if (action == "paste") {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else if (action == "click") {
      QTest::mouseClick(Control(text), Qt::LeftButton);
    } else if (action == "right click") {
      QTest::mouseClick(Control(text), Qt::RightButton);
    } else if (action == "activate") {
      // Presses the control through its accessibility action, as a screen reader would, without
      // any mouse event.
      QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(Control(text));
      arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else if (action == "press") {
      // Remembered for the move and release steps, which act on this widget; a press must
      // therefore come before them.
      held_ = Control(text);
      Mouse(held_, QEvent::MouseButtonPress, held_->rect().center(), Qt::LeftButton,
            Qt::LeftButton);
    } else if (action == "move off") {
      // A point 200 pixels below the centre, with the button still down, so the pointer has left
      // the control in mid-press.
      Mouse(held_, QEvent::MouseMove, held_->rect().center() + QPoint(0, 200), Qt::NoButton,
            Qt::LeftButton);
    } else if (action == "move to") {
      Mouse(held_, QEvent::MouseMove, held_->rect().center(), Qt::NoButton, Qt::LeftButton);
    } else if (action == "release") {
      Mouse(held_, QEvent::MouseButtonRelease, held_->rect().center(), Qt::LeftButton,
            Qt::NoButton);
    } else if (action == "see field") {
      Expect(Field() == text, "field " + Field().toStdString() + " during the steps");
    } else if (action == "see focus") {
      Expect(Focus() == text, "focus on " + Focus().toStdString() + ", not " + text.toStdString());
    } else if (action == "see about") {
      Expect(About() == text, "about window " + About().toStdString() + " during the steps");
    } else if (action == "watch the cat") {
      WatchTheCat(argument.toInt());
    } else {
      Expect(false, "unknown action " + action.toStdString());
    }
  }

  // Where the walking cat stands, every millisecond or so: the direction of
  // its steps, and their number along the track (25 places from the second
  // lap on, the jump back counted as a step).
  void WatchTheCat(int milliseconds) {
    const scene::Scene& scene = form().Scene();
    int right = 0;
    int left = 0;
    int steps = 0;
    int last = scene.CatPos;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
      // Keeps the event loop turning, so the walk timer goes on ticking while the position is
      // sampled.
      QTest::qWait(1);
      const int now = scene.CatPos;
      if (now == last) continue;
      // A step of 20, or the jump back to the other end of the track.
      const int step = now - last;
      // The jump of a rightward walk, such as 660 to 180, is -480 and counts as right. The
      // leftward jump is a large positive number and so falls under left with the steps of -20.
      step == 20 || step < -100 ? ++right : ++left;
      // Counts between places of the form 180 + 20k. The first lap starts at 408, which is off
      // that grid, so it adds nothing.
      if ((now - 180) % 20 == 0 && (last - 180) % 20 == 0) {
        // The remainder makes the track a ring. Walking right, a step of 20 gives 1, the jump from
        // 660 to 180 gives -24 and so also 1, and 40 after a missed sample gives 2.
        steps += (((now - last) / 20) % 25 + 25) % 25;
      }
      last = now;
    }
    walking = right == 0 && left == 0 ? "no" : right > left ? "right" : "left";
    // Divides by the time that really passed, which can exceed the time asked for.
    steps_per_second = steps * 1000.0 / static_cast<double>(clock.elapsed());
  }

  ProgramWindows windows_;
  QWidget* held_ = nullptr;
  std::vector<std::string> failures_;
};

class Scenario : public testing::TestWithParam<QJsonObject> {};

// Reports failures from the steps first, then checks the end state. A row is tested just for the
// keys its \"see\" object contains.
TEST_P(Scenario, IsSeenAsTheTableSays) {
  const QJsonObject scenario = GetParam();
  Driver driver;
  driver.Run(scenario["do"].toArray());
  for (const std::string& failure : driver.Failures()) ADD_FAILURE() << failure;
  const QJsonObject see = scenario["see"].toObject();
  if (see.contains("field")) {
    EXPECT_EQ(driver.Field(), see["field"].toString());
  }
  if (see.contains("field at least")) {
    // Prints the raw text, since toInt turns anything that is not a number into 0.
    EXPECT_GE(driver.Field().toInt(), see["field at least"].toInt())
        << driver.Field().toStdString();
  }
  if (see.contains("focus")) {
    EXPECT_EQ(driver.Focus(), see["focus"].toString());
  }
  if (see.contains("about")) {
    EXPECT_EQ(driver.About(), see["about"].toString());
  }
  if (see.contains("walking")) {
    EXPECT_EQ(driver.walking, see["walking"].toString());
  }
  if (see.contains("steps per second")) {
    const double expected = see["steps per second"].toDouble();
    // Allows a tenth either way for real-time jitter: for 8 steps a second, 7.2 to 8.8 passes.
    EXPECT_NEAR(driver.steps_per_second, expected, expected / 10) << driver.walking.toStdString();
  }
  if (see.contains("ended")) {
    EXPECT_EQ(driver.Ended(), see["ended"].toBool());
  }
}

// The rows are read while googletest registers its tests, before any of them runs.
INSTANTIATE_TEST_SUITE_P(Table, Scenario, testing::ValuesIn([] {
                           std::vector<QJsonObject> rows;
                           for (const QJsonValue& row : Scenarios()) rows.push_back(row.toObject());
                           return rows;
                         }()),
                         [](const testing::TestParamInfo<QJsonObject>& info) {
                           // googletest accepts just letters, digits and underscores here, so rows
                           // are numbered from 1 in file order instead of using their free-text
                           // names.
                           return "Row" + std::to_string(info.index + 1);
                         });

}  // namespace
