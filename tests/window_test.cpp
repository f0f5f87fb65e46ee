#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <QMessageBox>

#include "program_fixture.h"
#include "scratch_dir.h"

namespace {

using scene::SpriteId;
using scene::TimerId;

class MainWindow : public testing::Test {
 protected:
  TForm2& form() { return windows_.Main(); }
  ProgramWindows windows_;
};

TEST_F(MainWindow, CarriesItsDesign) {
  EXPECT_EQ(form().windowTitle(), QStringLiteral("У Лукоморья дуб зеленый..."));
  EXPECT_TRUE(form().windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form().font().pixelSize(), 11);
  EXPECT_EQ(form().Panel1->geometry(), QRect(168, 632, 609, 73));
  EXPECT_EQ(form().Panel1->lineWidth(), 1);
  EXPECT_EQ(form().Panel1->frameShadow(), QFrame::Raised);

  const struct {
    QWidget* widget;
    QRect place;
    const char* caption;
    int pixel_height;
    bool bold_italic;
  } controls[] = {
      {form().Button5, {16, 16, 97, 41}, "ОБ АВТОРЕ", 16, true},
      {form().Button1, {128, 16, 73, 41}, "ПЕСНЯ", 16, true},
      {form().Button2, {216, 16, 73, 41}, "СКАЗКА", 16, true},
      {form().SpinEdit1, {368, 27, 57, 30}, nullptr, 16, false},
      {form().Button3, {488, 16, 89, 41}, "ВЫХОД", 16, true},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(c.widget->parentWidget(), form().Panel1);
    EXPECT_EQ(c.widget->geometry(), c.place);
    EXPECT_EQ(c.widget->font().pixelSize(), c.pixel_height);
    EXPECT_EQ(c.widget->font().bold(), c.bold_italic);
    EXPECT_EQ(c.widget->font().italic(), c.bold_italic);
    if (c.caption != nullptr) {
      auto* button = static_cast<QPushButton*>(c.widget);
      EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
      EXPECT_EQ(button->font().family(), "Times New Roman");
    }
  }
  EXPECT_EQ(form().SpinEdit1->Value(), 8);
  EXPECT_EQ(form().Label1->text(), QStringLiteral("скорость кошки"));
  EXPECT_EQ(form().Label1->pos(), QPoint(328, 5));
  EXPECT_EQ(form().Label1->font().pixelSize(), 19);
  EXPECT_EQ(form().Label1->font().family(), "Times New Roman");
  // The substitute for Times New Roman is installed by the set-up.
  EXPECT_EQ(QFontInfo(form().Button1->font()).family(), "Liberation Serif");
}

TEST_F(MainWindow, TabsThroughThePanelInDesignOrder) {
  form().setWindowState(Qt::WindowNoState);
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  form().Button5->setFocus();
  const std::vector<QWidget*> order{form().Button1, form().Button2, form().SpinEdit1->Edit(),
                                    form().Button3, form().Button5};
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
}

TEST_F(MainWindow, StartsTheSceneWithTheTimersAsDesigned) {
  EXPECT_FALSE(form().Timer(TimerId::Timer1).Enabled());
  EXPECT_EQ(form().Timer(TimerId::Timer1).Interval(), 800u);
  EXPECT_TRUE(form().Timer(TimerId::Timerhouse).Enabled());
  EXPECT_EQ(form().Timer(TimerId::Timersolider).Interval(), 500u);
  EXPECT_EQ(form().Timer(TimerId::Timermermaid).Interval(), 700u);
  for (SpriteId id : {SpriteId::Image5, SpriteId::kis6, SpriteId::house1, SpriteId::solider1}) {
    EXPECT_TRUE(form().Sprite(id).Visible()) << form().Sprite(id).Name();
    EXPECT_FALSE(form().Sprite(id).Picture().isNull());
  }
}

TEST_F(MainWindow, SpaceAndEnterActivateTheWalkButtons) {
  form().setWindowState(Qt::WindowNoState);
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  form().Button2->setFocus();
  QTest::keyClick(form().Button2, Qt::Key_Space);
  EXPECT_TRUE(form().Scene().WalkLeft);
  EXPECT_TRUE(form().Timer(TimerId::Timer1).Enabled());
  form().Button1->setFocus();
  QTest::keyClick(form().Button1, Qt::Key_Return);
  EXPECT_FALSE(form().Scene().WalkLeft);
}

TEST_F(MainWindow, SpeedFieldDrivesTheWalkTimerWhateverItHolds) {
  const struct {
    const char* text;
    bool enabled;
    std::uint32_t interval;
  } cases[] = {
      {"16", true, 62},          {"", false, 62},         {"3", true, 333},    {"-", false, 333},
      {"-5", false, 333},        {"1.5", false, 333},     {"abc", false, 333}, {"2000", true, 0},
      {"99999999999", false, 0}, {"2147483647", true, 0}, {"+8", true, 125},
  };
  QTest::mouseClick(form().Button1, Qt::LeftButton);
  for (const auto& c : cases) {
    form().SpinEdit1->SetText(QString::fromUtf8(c.text));
    EXPECT_EQ(form().Timer(TimerId::Timer1).Enabled(), c.enabled) << c.text;
    EXPECT_EQ(form().Timer(TimerId::Timer1).Interval(), c.interval) << c.text;
  }
  // Typed into the field, a digit at a time.
  QLineEdit* edit = form().SpinEdit1->Edit();
  edit->selectAll();
  QTest::keyClicks(edit, "16");
  EXPECT_EQ(form().Timer(TimerId::Timer1).Interval(), 62u);
  EXPECT_TRUE(form().Timer(TimerId::Timer1).Enabled());
}

// Compares the window's pixels at a sprite's place with the sprite's picture.
bool ShowsPicture(const QImage& shot, const platform::ImageControl& sprite) {
  const QRect drawn = sprite.DrawnRect();
  if (drawn.isEmpty()) return false;
  return shot.copy(drawn).convertToFormat(QImage::Format_RGB32) ==
         sprite.Picture().copy(0, 0, drawn.width(), drawn.height());
}

TEST_F(MainWindow, TheWalkingCatStandsWhereTheSceneSays) {
  form().setWindowState(Qt::WindowNoState);
  form().resize(1024, 720);
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  QTest::mouseClick(form().Button1, Qt::LeftButton);
  form().SpinEdit1->SetValue(16);
  QTRY_VERIFY_WITH_TIMEOUT(form().Scene().CatPos >= 468, 5000);

  const QImage shot = form().grab().toImage();
  const int cat_pos = form().Scene().CatPos;
  platform::ImageControl& shown = form().Sprite(SpriteId::kis1).Visible()
                                      ? form().Sprite(SpriteId::kis1)
                                      : form().Sprite(SpriteId::kis2);
  EXPECT_EQ(shown.Left(), cat_pos);
  EXPECT_EQ(shown.Top(), 408);
  EXPECT_TRUE(ShowsPicture(shot, shown)) << "at " << cat_pos;
  const SpriteId house =
      form().Sprite(SpriteId::house1).Visible() ? SpriteId::house1 : SpriteId::house2;
  EXPECT_TRUE(ShowsPicture(shot, form().Sprite(house)));
}

TEST_F(MainWindow, PanelLiesAboveASpriteBroughtToTheFront) {
  form().setWindowState(Qt::WindowNoState);
  form().resize(1024, 720);
  platform::ImageControl& oak = form().Sprite(SpriteId::Image5);
  oak.BringToFront();
  const QImage shot = form().grab().toImage();
  // The oak's last row, y 632, is under the panel's top edge.
  EXPECT_NE(shot.pixel(400, 632), oak.Picture().pixel(400, 632));
  EXPECT_EQ(shot.pixel(100, 632), oak.Picture().pixel(100, 632));
}

TEST(StartUpFailure, IsReportedOnceAndTheProgramGoesOn) {
  ScratchDir empty;
  QString title, text;
  int boxes = 0;
  QTimer::singleShot(1000, [&] {  // after the first walk tick at 800 ms
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ++boxes;
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  ProgramWindows windows(empty.Path());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(title, "ORMI");
  EXPECT_EQ(text,
            QString::fromStdString("Cannot open file \"" + (empty.Path() / "oak.bmp").string() +
                                   "\". No such file or directory."));
  TForm2& form = windows.Main();
  EXPECT_TRUE(form.Sprite(SpriteId::Image5).Picture().isNull());
  EXPECT_TRUE(form.Timer(TimerId::Timer1).Enabled()) << "the walk timer keeps its design state";
  EXPECT_FALSE(form.Scene().WalkLeft);
  EXPECT_GT(form.Scene().CatPos, 408) << "the walk ticks ran in the box's own loop";
}

TEST(AboutWindow, CarriesItsDesignAndClipsItsPicture) {
  ProgramWindows windows;
  TForm4& about = windows.About();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.windowTitle(), QStringLiteral("Об авторе"));
  EXPECT_EQ(about.font().pixelSize(), 13);
  EXPECT_TRUE(about.font().italic());
  EXPECT_EQ(about.Label1->text(), QStringLiteral("Ольмарка 2007а"));
  EXPECT_EQ(about.Label1->geometry(), QRect(8, 8, 289, 25));
  EXPECT_EQ(about.Label1->font().pixelSize(), 19);
  EXPECT_EQ(about.Button1->text(), "OK");
  EXPECT_EQ(about.Button1->geometry(), QRect(168, 80, 121, 41));
  EXPECT_EQ(about.Button1->font().pixelSize(), 20);
  EXPECT_TRUE(QFontInfo(about.Button1->font()).family().startsWith("Z003"))
      << QFontInfo(about.Button1->font()).family().toStdString();

  const QImage& picture = about.Image1.Picture();
  ASSERT_EQ(picture.size(), QSize(118, 93));
  EXPECT_EQ(about.Image1.DrawnRect(), QRect(8, 40, 115, 91));
  const QImage shot = about.grab().toImage();
  EXPECT_EQ(shot.copy(8, 40, 115, 91).convertToFormat(QImage::Format_RGB32),
            picture.copy(0, 0, 115, 91));
  // Its right three columns and bottom two rows are not seen.
  const QRgb face = about.palette().color(QPalette::Button).rgb();
  for (int y = 40; y < 40 + 93; ++y) EXPECT_EQ(shot.pixel(8 + 115, y), face) << y;
  for (int x = 8; x < 8 + 115; ++x) EXPECT_EQ(shot.pixel(x, 40 + 91), face) << x;
}

TEST(AboutWindow, OpensModallyFromTheMainWindowWhileTheSceneMoves) {
  ProgramWindows windows;
  TForm2& form = windows.Main();
  form.setWindowState(Qt::WindowNoState);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const int house_x = form.Scene().HouseX;
  bool modal = false;
  QTimer::singleShot(2000, [&] {
    modal = windows.About().isVisible() && QApplication::activeModalWidget() == &windows.About();
    windows.About().Button1->click();
  });
  QTest::mouseClick(form.Button5, Qt::LeftButton);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(windows.About().isVisible());
  EXPECT_LT(form.Scene().HouseX, house_x) << "the house moved while the about window was open";
}

}  // namespace
