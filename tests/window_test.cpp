/*
 * Builds the program's two windows and checks them against a JSON design, hand-written values and
 * drawn pixels. Nearly every test makes a fresh ProgramWindows, acts on it by click, key, timer or
 * direct handler call, and then reads back widgets, sprites or a grabbed image. Tests that open a
 * modal box or window first queue a single-shot timer, because the call that opens it does not
 * return until something closes it. The scene cases swap the real pictures for single-colour ones,
 * so that each sprite can be recognised by colour in a full-window comparison. The last tests
 * cover the global window pointers and the choice of fonts.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string_view>

#include "bmp_fixtures.h"
#include "design_literals.h"
#include "program_fixture.h"
#include "scratch_dir.h"

namespace {

using scene::SpriteId;
using scene::TimerId;

// GoogleTest makes a new fixture object for each test, so every test starts with newly built
// windows and no timer or sprite state carries over.
class MainWindow : public testing::Test {
 protected:
  TForm2& form() { return windows_.Main(); }
  ProgramWindows windows_;
};

TEST_F(MainWindow, CarriesItsDesign) {
  const QJsonObject design = DesignLiterals();
  const QJsonObject window = design["main_window"].toObject();
  // A missing key reads as an empty object in Qt's JSON classes. Stopping here names the design
  // file as the cause instead of failing each later comparison against empty defaults.
  ASSERT_FALSE(window.isEmpty()) << "design_literals.json";
  EXPECT_EQ(form().windowTitle(), window["caption"].toString());
  // The window state is a set of flags, so the maximized bit is tested rather than the whole
  // value.
  EXPECT_TRUE(form().windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form().font().pixelSize(), window["font_height"].toInt());
  EXPECT_EQ(form().Panel1->geometry(), PlaceOf(design["panel"].toObject()["place"]));
  EXPECT_EQ(form().Panel1->lineWidth(), 1);
  EXPECT_EQ(form().Panel1->frameShadow(), QFrame::Raised);

  for (const QJsonValue& value : design["panel_controls"].toArray()) {
    const QJsonObject control = value.toObject();
    const QString name = control["name"].toString();
    SCOPED_TRACE(name.toStdString());
    // The search stops at the panel's own children, so a widget nested inside a control cannot
    // answer for a control of the same name. The pointer is dereferenced below, hence the ASSERT
    // after it.
    auto* widget = form().Panel1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(widget, nullptr);
    const QRect place = PlaceOf(control["place"]);
    const QString kind = control["kind"].toString();
    EXPECT_EQ(widget->font().pixelSize(), control["font_height"].toInt());
    // The design has one flag for both styles: a control is bold and italic together or neither.
    EXPECT_EQ(widget->font().bold(), control["bold_italic"].toBool());
    EXPECT_EQ(widget->font().italic(), control["bold_italic"].toBool());
    if (kind == "label") {
      // Sized to its text, from its design place's corner.
      EXPECT_EQ(widget->pos(), place.topLeft());
      // The cast has no runtime check. It relies on the design's kind agreeing with the widget's
      // real class, as does the button cast below.
      EXPECT_EQ(static_cast<QLabel*>(widget)->text(), control["caption"].toString());
      EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Serif");
      continue;
    }
    EXPECT_EQ(widget->geometry(), place);
    if (kind == "button") {
      auto* button = static_cast<QPushButton*>(widget);
      EXPECT_EQ(button->text(), control["caption"].toString());
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
      // The set-up installs the stand-in for Times New Roman, not the font.
      EXPECT_EQ(QFontInfo(button->font()).family(), "Liberation Serif");
    } else {
      // Whatever is neither a label nor a button is taken to be SpinEdit1. A new kind of control
      // in the design needs a branch of its own.
      EXPECT_EQ(form().SpinEdit1->Value(), control["value"].toInt());
      // The digits are shown in the field's own font.
      EXPECT_EQ(form().SpinEdit1->Edit()->font(), form().SpinEdit1->font());
    }
  }
}

TEST_F(MainWindow, TabsThroughThePanelInDesignOrder) {
  form().setWindowState(Qt::WindowNoState);
  form().show();
  // QApplication::focusWidget() is null until one of the program's windows is active, so the wait
  // has to come before any focus is set or read.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  std::vector<QWidget*> order;
  for (const QJsonValue& name : DesignLiterals()["tab_order"].toArray()) {
    QWidget* control = form().Panel1->findChild<QWidget*>(name.toString());
    ASSERT_NE(control, nullptr) << name.toString().toStdString();
    // The field's focus is its entry's.
    order.push_back(control == form().SpinEdit1 ? form().SpinEdit1->Edit() : control);
  }
  order.front()->setFocus();
  // The count runs up to and including the size, so the modulo also checks the wrap from the last
  // control to the first. With three controls the expected indexes are 1, 2, 0.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]);
  }
}

TEST_F(MainWindow, StartsTheSceneWithTheTimersAsDesigned) {
  // Timer1 is the one timer that is off after a normal start; the walk buttons turn it on. The
  // other three run from the beginning.
  const struct {
    TimerId timer;
    const char* name;
    std::uint32_t interval;
    bool enabled;
  } timers[] = {
      {TimerId::Timer1, "Timer1", 800, false},
      {TimerId::Timerhouse, "Timerhouse", 800, true},
      {TimerId::Timersolider, "Timersolider", 500, true},
      {TimerId::Timermermaid, "Timermermaid", 700, true},
  };
  for (const auto& t : timers) {
    EXPECT_EQ(form().Timer(t.timer).Interval(), t.interval) << t.name;
    EXPECT_EQ(form().Timer(t.timer).Enabled(), t.enabled) << t.name;
  }
  // These four are the sprites shown before any tick. The AfterStartUp case below checks the same
  // set by its pixels.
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
  // A push button normally answers Return only when it is default or auto-default, and the design
  // test requires both to be off. This checks that Return works on the button all the same.
  QTest::keyClick(form().Button1, Qt::Key_Return);
  EXPECT_FALSE(form().Scene().WalkLeft);
}

TEST_F(MainWindow, SpeedFieldDrivesTheWalkTimerWhateverItHolds) {
  // A positive whole number enables the timer with interval 1000 / value, fraction dropped: 16
  // gives 62, 3 gives 333, 2000 gives 0. Other text disables the timer and leaves the interval as
  // it was. The rows share one window and so depend on their order: "abc" expects 333 because "3"
  // was the last accepted value before it.
  const struct {
    const char* text;
    bool enabled;
    std::uint32_t interval;
  } cases[] = {
      {"16", true, 62},          {"", false, 62},         {"3", true, 333},    {"-", false, 333},
      {"-5", false, 333},        {"1.5", false, 333},     {"abc", false, 333}, {"2000", true, 0},
      {"99999999999", false, 0}, {"2147483647", true, 0}, {"+8", true, 125},
  };
  // Starts the walk, so that the timer's enabled state in the rows below depends on the field
  // alone.
  QTest::mouseClick(form().Button1, Qt::LeftButton);
  for (const auto& c : cases) {
    form().SpinEdit1->SetText(QString::fromUtf8(c.text));
    EXPECT_EQ(form().Timer(TimerId::Timer1).Enabled(), c.enabled) << c.text;
    EXPECT_EQ(form().Timer(TimerId::Timer1).Interval(), c.interval) << c.text;
  }
  // Typed into the field, a digit at a time.
  QLineEdit* edit = form().SpinEdit1->Edit();
  // With the old text selected, the first key replaces it. The value passes through 1 before it
  // becomes 16, and only the final state is checked.
  edit->selectAll();
  QTest::keyClicks(edit, "16");
  EXPECT_EQ(form().Timer(TimerId::Timer1).Interval(), 62u);
  EXPECT_TRUE(form().Timer(TimerId::Timer1).Enabled());
}

// Compares the window's pixels at a sprite's place with the sprite's picture.
bool ShowsPicture(const QImage& shot, const qt_platform::ImageSprite& sprite) {
  // The drawn rectangle may be smaller than the picture, which is clipped and not scaled. The
  // comparison therefore takes the same width and height from the picture's top-left corner. An
  // empty rectangle counts as not shown, as two empty images would compare equal.
  const QRect drawn = qt_platform::ToQRect(sprite.DrawnRect());
  if (drawn.isEmpty()) return false;
  // QImage equality also compares formats, so the grab is converted before it is compared.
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
  // The cat walks in steps of 20 (428, 448, 468), so this waits for at least the third step. At
  // speed 16 a step takes 62 ms, well within the five seconds allowed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().Scene().CatPos >= 468; }, 5000));

  // No event loop runs between the grab and the readings below, so no tick can move a sprite after
  // it was drawn.
  const QImage shot = form().grab().toImage();
  const int cat_pos = form().Scene().CatPos;
  // The walk alternates two frames. Which one is up depends on how many ticks have passed, so the
  // visible one is taken; the house is treated the same way below.
  qt_platform::ImageSprite& shown = form().Sprite(SpriteId::kis1).Visible()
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
  // The oak is 633 rows high from y 0 and the panel starts at y 632, so they share exactly one
  // row, which is the one sampled.
  qt_platform::ImageSprite& oak = form().Sprite(SpriteId::Image5);
  oak.BringToFront();
  const QImage shot = form().grab().toImage();
  // The oak's last row, y 632, is under the panel's top edge.
  EXPECT_NE(shot.pixel(400, 632), oak.Picture().pixel(400, 632));
  // x 100 is left of the panel, which begins at x 168. Finding the oak here proves that it was
  // drawn in this row, so the difference at x 400 comes from the panel.
  EXPECT_EQ(shot.pixel(100, 632), oak.Picture().pixel(100, 632));
}

// ---------------------------------------------------------------- the scene as drawn

// Each picture file holds one colour of its own, and is larger than every
// sprite that shows it, so the window shows each sprite as a rectangle of its
// file's colour exactly as large as the sprite.
const struct {
  // Also the key that MarkerOf looks up, so it has to match the file names in kSprites.
  const char* file;
  // Has to differ from the other markers, or one picture drawn in place of another would go
  // unnoticed.
  QRgb colour;
} kMarkers[] = {
    {"oak.bmp", qRgb(0, 100, 0)},        {"kis.bmp", qRgb(255, 0, 0)},
    {"kis1.bmp", qRgb(0, 0, 255)},       {"kis2.bmp", qRgb(255, 255, 0)},
    {"kis3.bmp", qRgb(0, 255, 255)},     {"kis4.bmp", qRgb(255, 0, 255)},
    {"house1.bmp", qRgb(128, 0, 0)},     {"house2.bmp", qRgb(0, 0, 128)},
    {"solider.bmp", qRgb(128, 128, 0)},  {"solider1.bmp", qRgb(0, 128, 128)},
    {"mermaid2.bmp", qRgb(128, 0, 128)},
};

// The names are bare, so the caller makes its ScratchDir first. It must also write the pictures
// before it builds ProgramWindows, which loads them while it is constructed.
void WriteMarkerPictures() {
  for (const auto& marker : kMarkers) {
    // The oak's sprite is 1017 x 633 and no other is larger than 145 x 145, so 1040 x 700 and 160
    // x 160 exceed every sprite. Both widths are multiples of 4, so BMP rows at 8 bits need no
    // padding and width * height bytes fill the picture.
    const bool oak = std::string_view(marker.file) == "oak.bmp";
    const int width = oak ? 1040 : 160;
    const int height = oak ? 700 : 160;
    // Every pixel is index 0 of a one-entry palette. The mask removes the alpha byte that qRgb
    // sets: the oak's 0xFF006400 becomes 0x006400.
    WriteFile(marker.file, bmp_fixtures::File()
                               .Width(width)
                               .Height(height)
                               .Bits(8)
                               .ColorsUsed(1)
                               .Palette({marker.colour & 0xFFFFFF})
                               .Pixels(std::vector<std::uint8_t>(width * height))
                               .Build());
  }
}

QRgb MarkerOf(std::string_view file) {
  for (const auto& marker : kMarkers) {
    if (file == marker.file) return marker.colour;
  }
  // A name missing from the table stops the test here, rather than painting some default colour
  // and failing later as a drawing error.
  throw std::logic_error("no marker for " + std::string(file));
}

// The sprites as the window's layout has them, bottom of the stacking order
// first: size and picture file.
const struct {
  const char* name;
  // The size on screen, not that of the picture file.
  QSize size;
  // Sprites may share a file: solider1 to solider4 have the same colour and are told apart by
  // place and size alone.
  const char* file;
} kSprites[] = {
    {"kis1", {97, 97}, "kis1.bmp"},          {"kis2", {97, 97}, "kis2.bmp"},
    {"kis3", {97, 97}, "kis3.bmp"},          {"kis4", {97, 97}, "kis4.bmp"},
    {"Image5", {1017, 633}, "oak.bmp"},      {"kis6", {97, 97}, "kis.bmp"},
    {"house2", {97, 97}, "house2.bmp"},      {"house1", {97, 97}, "house1.bmp"},
    {"solider1", {50, 89}, "solider.bmp"},   {"solider2", {50, 105}, "solider.bmp"},
    {"solider3", {50, 113}, "solider.bmp"},  {"solider4", {49, 121}, "solider.bmp"},
    {"solider5", {49, 121}, "solider1.bmp"}, {"mermaid2", {145, 145}, "mermaid2.bmp"},
};
// The area blacked out before images are compared; it has to match the panel's real geometry.
const QRect kPanel(168, 632, 609, 73);
// Wider and taller than the oak, so the window's face colour shows at the right and below and is
// compared too.
const QSize kRestored(1032, 746);

// The first two stand for button clicks. The others stand for direct calls to a timer's handler,
// made whether or not that timer is enabled.
enum class Event { Song, Tale, WalkTick, HouseTick, ProcessionTick, Blink };

struct ShownSprite {
  const char* name;
  QPoint place;
};

// A case states the whole picture. A sprite left out of shown must not be visible anywhere in the
// window, or its pixels count as wrong.
struct DrawnCase {
  const char* name;
  std::vector<Event> events;
  std::vector<ShownSprite> shown;   // every shown sprite, with its top-left corner
  std::vector<std::string> raised;  // brought to the front, in this order
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes.
void PrintTo(const DrawnCase& c, std::ostream* os) {
  *os << c.name;
}

// The window as it must look: its face colour, then each shown sprite's
// rectangle in its file's colour, bottom of the stacking order first. The
// panel is left out: it is drawn by the platform's style.
QImage Expected(const DrawnCase& c, QRgb face) {
  // Sprites that were not raised keep their layout order and the raised ones follow. With kis1 and
  // kis2 raised, the order runs from kis3 through mermaid2 and ends with kis1, kis2. Names in
  // raised and shown have to come from kSprites.
  std::vector<std::string> order;
  for (const auto& sprite : kSprites) {
    if (std::ranges::find(c.raised, sprite.name) == c.raised.end()) order.push_back(sprite.name);
  }
  order.insert(order.end(), c.raised.begin(), c.raised.end());
  QImage image(kRestored, QImage::Format_RGB32);
  image.fill(face);
  QPainter painter(&image);
  for (const std::string& name : order) {
    const auto shown = std::ranges::find(c.shown, name, &ShownSprite::name);
    // A hidden sprite may still have been raised: a walk step raises both frames of a pair but
    // shows one.
    if (shown == c.shown.end()) continue;
    const auto sprite =
        std::ranges::find_if(kSprites, [&](const auto& s) { return s.name == name; });
    painter.fillRect(QRect(shown->place, sprite->size), MarkerOf(sprite->file));
  }
  return image;
}

QImage WithoutPanel(QImage image) {
  // Both images get the same black rectangle, so the panel always compares equal. The temporary
  // painter ends with this statement, before the image is returned, and the by-value parameter
  // leaves the caller's image unchanged.
  QPainter(&image).fillRect(kPanel, Qt::black);
  return image;
}

// Holds no windows, unlike MainWindow, because the pictures have to be on disk before the windows
// are built.
class DrawnScene : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnScene, ShowsEachFileAtItsPlaceInStackingOrder) {
  const DrawnCase& c = GetParam();
  // Declared before the windows, so it is destroyed after them.
  ScratchDir dir;
  WriteMarkerPictures();
  ProgramWindows windows(dir.Path());
  TForm2& form = windows.Main();
  form.setWindowState(Qt::WindowNoState);
  form.resize(kRestored);
  // No event loop runs here, so no timer ticks but the events below.
  for (Event event : c.events) {
    switch (event) {
      case Event::Song:
        form.Button1->click();
        break;
      case Event::Tale:
        form.Button2->click();
        break;
      case Event::WalkTick:
        form.Scene().Timer1Timer();
        break;
      case Event::HouseTick:
        form.Scene().TimerhouseTimer();
        break;
      case Event::ProcessionTick:
        form.Scene().TimersoliderTimer();
        break;
      case Event::Blink:
        form.Scene().TimermermaidTimer();
        break;
    }
  }
  // RGB32 pixels read back as opaque, so converting both sides keeps a difference in alpha from
  // counting as a wrong colour.
  const QImage shot = WithoutPanel(form.grab().toImage().convertToFormat(QImage::Format_RGB32));
  const QImage expected = WithoutPanel(Expected(c, form.palette().color(QPalette::Button).rgb()));
  // Reading a pixel outside an image is invalid, so the sizes must agree first. They would differ
  // on a scaled display, where a grab has more pixels than the window has units.
  ASSERT_EQ(shot.size(), expected.size());
  // Mismatches are counted instead of reported singly, as one misplaced sprite can spoil thousands
  // of pixels. The scan goes row by row, so the point kept is the leftmost in the topmost wrong
  // row.
  int wrong = 0;
  QPoint first;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, y) == expected.pixel(x, y)) continue;
      if (wrong++ == 0) first = {x, y};
    }
  }
  EXPECT_EQ(wrong, 0) << "first at (" << first.x() << ", " << first.y() << "): drawn " << std::hex
                      << shot.pixel(first) << ", expected " << expected.pixel(first);
}

using enum Event;
const ShownSprite kOak{"Image5", {0, 0}};
// The walk does not count from this x. Its position starts at 408, so the first step to the right
// lands on 428 and the first to the left on 388.
const ShownSprite kSittingCat{"kis6", {430, 408}};
const ShownSprite kHouse{"house1", {850, 350}};
const ShownSprite kFirstSoldier{"solider1", {0, 408}};
// Listed in raising order, so the second frame ends up above the first.
const std::vector<std::string> kRightPair{"kis1", "kis2"};
const std::vector<std::string> kLeftPair{"kis3", "kis4"};

// Each further event adds one step to the case before it. The walk moves 20 across, the house 5
// left and 5 down while swapping its two pictures, and the procession 32 right with a different
// sprite each time. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, DrawnScene,
    testing::Values(DrawnCase{"AfterStartUp", {}, {kOak, kSittingCat, kHouse, kFirstSoldier}, {}},
                    // The first frame is shown but lies under the oak until the first step.
                    DrawnCase{
                        "Song", {Song}, {{"kis1", {430, 408}}, kOak, kHouse, kFirstSoldier}, {}},
                    DrawnCase{"SongFirstStep",
                              {Song, WalkTick},
                              {kOak, {"kis2", {428, 408}}, kHouse, kFirstSoldier},
                              kRightPair},
                    DrawnCase{"SongSecondStep",
                              {Song, WalkTick, WalkTick},
                              {kOak, {"kis1", {448, 408}}, kHouse, kFirstSoldier},
                              kRightPair},
                    DrawnCase{"TaleFirstStep",
                              {Tale, WalkTick},
                              {kOak, {"kis4", {388, 408}}, kHouse, kFirstSoldier},
                              kLeftPair},
                    DrawnCase{"TaleSecondStep",
                              {Tale, WalkTick, WalkTick},
                              {kOak, {"kis3", {368, 408}}, kHouse, kFirstSoldier},
                              kLeftPair},
                    DrawnCase{"HouseFirstStep",
                              {HouseTick},
                              {kOak, kSittingCat, {"house2", {845, 355}}, kFirstSoldier},
                              {}},
                    DrawnCase{"HouseSecondStep",
                              {HouseTick, HouseTick},
                              {kOak, kSittingCat, {"house1", {840, 360}}, kFirstSoldier},
                              {}},
                    DrawnCase{"SecondSoldier",
                              {ProcessionTick},
                              {kOak, kSittingCat, kHouse, {"solider2", {32, 384}}},
                              {}},
                    DrawnCase{"ThirdSoldier",
                              {ProcessionTick, ProcessionTick},
                              {kOak, kSittingCat, kHouse, {"solider3", {64, 368}}},
                              {}},
                    DrawnCase{"FourthSoldier",
                              {ProcessionTick, ProcessionTick, ProcessionTick},
                              {kOak, kSittingCat, kHouse, {"solider4", {96, 352}}},
                              {}},
                    DrawnCase{"FifthSoldier",
                              {ProcessionTick, ProcessionTick, ProcessionTick, ProcessionTick},
                              {kOak, kSittingCat, kHouse, {"solider5", {128, 336}}},
                              {}},
                    DrawnCase{"MermaidBlinks",
                              {Blink},
                              {kOak, kSittingCat, kHouse, kFirstSoldier, {"mermaid2", {249, 119}}},
                              {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpFailure, IsReportedOnceAndTheProgramGoesOn) {
  ScratchDir empty;
  QString title, text;
  int boxes = 0;
  // Queued before the windows exist, because their constructor blocks in the message box. It fires
  // once, so a second box would find nobody to press OK.
  QTimer::singleShot(1000, [&] {  // after the first walk tick at 800 ms
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A fatal failure leaves only this callback, not the test; boxes then stays 0 and the check
    // below fails as well.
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
  // The failed load leaves the sprite without a picture, while the window and its timers are
  // usable.
  EXPECT_TRUE(form.Sprite(SpriteId::Image5).Picture().isNull());
  EXPECT_TRUE(form.Timer(TimerId::Timer1).Enabled()) << "the walk timer keeps its design state";
  EXPECT_FALSE(form.Scene().WalkLeft);
  EXPECT_GT(form.Scene().CatPos, 408) << "the walk ticks ran in the box's own loop";
}

TEST(AboutWindow, CarriesItsDesignAndClipsItsPicture) {
  ProgramWindows windows;
  TForm4& about = windows.About();
  EXPECT_FALSE(about.isVisible());
  const QJsonObject design = DesignLiterals();
  const QJsonObject window = design["about_window"].toObject();
  EXPECT_EQ(about.windowTitle(), window["caption"].toString());
  EXPECT_EQ(about.font().pixelSize(), window["font_height"].toInt());
  EXPECT_TRUE(about.font().italic());
  QRect image_place;
  for (const QJsonValue& value : design["about_controls"].toArray()) {
    const QJsonObject control = value.toObject();
    SCOPED_TRACE(control["name"].toString().toStdString());
    // The picture is a member of the window and not a child widget, so findChild could not return
    // it. Its place is kept for the drawing checks below.
    if (control["kind"] == "image") {
      image_place = PlaceOf(control["place"]);
      continue;
    }
    auto* widget = about.findChild<QWidget*>(control["name"].toString());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), PlaceOf(control["place"]));
    EXPECT_EQ(widget->font().pixelSize(), control["font_height"].toInt());
    // Read through the property system, which serves labels and buttons alike without a cast.
    EXPECT_EQ(widget->property("text").toString(), control["caption"].toString());
  }
  EXPECT_TRUE(QFontInfo(about.Button1->font()).family().startsWith("Z003"))
      << QFontInfo(about.Button1->font()).family().toStdString();

  const QImage& picture = about.Image1.Picture();
  ASSERT_EQ(picture.size(), QSize(118, 93));
  EXPECT_EQ(qt_platform::ToQRect(about.Image1.DrawnRect()), image_place);
  const QImage shot = about.grab().toImage();
  // The picture is 118 x 93 but its place at (8, 40) is 115 x 91, so only that much of its
  // top-left part can match.
  EXPECT_EQ(shot.copy(8, 40, 115, 91).convertToFormat(QImage::Format_RGB32),
            picture.copy(0, 0, 115, 91));
  // Its right three columns and bottom two rows are not seen.
  const QRgb face = about.palette().color(QPalette::Button).rgb();
  // x 123 is the first column right of the image's place and y 131 the first row below it. Face
  // colour along both shows that nothing spills over the edge.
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
  // Two seconds leave room for at least two house ticks of 800 ms. The timer has to be queued
  // before the click, which returns only after the about window has closed.
  QTimer::singleShot(2000, [&] {
    modal = windows.About().isVisible() && QApplication::activeModalWidget() == &windows.About();
    windows.About().Button1->click();
  });
  QTest::mouseClick(form.Button5, Qt::LeftButton);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(windows.About().isVisible());
  EXPECT_LT(form.Scene().HouseX, house_x) << "the house moved while the about window was open";
}

// From the keyboard alone: Space on "ОБ АВТОРЕ" opens it with the focus on
// "OK", Esc closes it, and the focus is back on "ОБ АВТОРЕ".
TEST(AboutWindow, OpensWithTheFocusOnOkAndGivesItBackWhenEscClosesIt) {
  ProgramWindows windows;
  TForm2& form = windows.Main();
  form.setWindowState(Qt::WindowNoState);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Button5->setFocus();
  QWidget* focus_in_about = nullptr;
  QTimer::singleShot(500, [&] {
    focus_in_about = QApplication::focusWidget();
    // Escape goes to whatever has the focus, as a real key press would. Without a focus there is
    // nothing to send it to, and the check on Button1 below fails.
    if (focus_in_about != nullptr) QTest::keyClick(focus_in_about, Qt::Key_Escape);
    windows.About().SetModalResult(qt_platform::mrCancel);  // ends a broken run
  });
  QTest::keyClick(form.Button5, Qt::Key_Space);
  EXPECT_EQ(focus_in_about, windows.About().Button1);
  EXPECT_FALSE(windows.About().isVisible());
  // The main window gets its activation back through events, so the focus may return a little
  // after the modal call has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Button5; }, 2000));
}

TEST(ProgramWindows, GlobalsPointAtTheirWindowsOnlyWhileTheyLive) {
  // Held by pointer so that the windows can be destroyed in the middle of the test and the globals
  // read afterwards.
  auto windows = std::make_unique<ProgramWindows>();
  EXPECT_EQ(Form2, &windows->Main());
  EXPECT_EQ(Form4, &windows->About());
  windows.reset();
  EXPECT_EQ(Form2, nullptr);
  EXPECT_EQ(Form4, nullptr);
}

// A copy of an installed font that claims a design family, made with
// fontTools and loaded into the application for as long as it lives: what a
// user who has the design's own font installed would have.
class DesignFamilyInstalled {
 public:
  // Uses EXPECT throughout, since a fatal assertion returns from the function and cannot be used
  // in a constructor. After a failure the object still exists and the test goes on.
  explicit DesignFamilyInstalled(const QString& family) {
    const QString file = folder_.filePath(QStringLiteral("font.ttf"));
    QProcess rename;
    rename.start(QStringLiteral(LUKOMORYE_PYTHON3),
                 {QStringLiteral(LUKOMORYE_SOURCE_DIR "/tests/rename_font.py"),
                  QStringLiteral(LUKOMORYE_TEST_FONT), family, file});
    // The exit code means something only once the process has finished, so the wait comes first in
    // the condition.
    EXPECT_TRUE(rename.waitForFinished(60000) && rename.exitCode() == 0)
        << "python3 with fontTools (python3-fonttools) made no font: "
        << rename.readAllStandardError().toStdString();
    id_ = QFontDatabase::addApplicationFont(file);
    EXPECT_NE(id_, -1) << "Qt refused the renamed font";
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id_).contains(family));
  }
  ~DesignFamilyInstalled() { QFontDatabase::removeApplicationFont(id_); }
  // A copy would unregister the same font a second time.
  DesignFamilyInstalled(const DesignFamilyInstalled&) = delete;
  DesignFamilyInstalled& operator=(const DesignFamilyInstalled&) = delete;

 private:
  // Members are destroyed after the destructor's body, so the font is unregistered before its file
  // is deleted.
  QTemporaryDir folder_;
  // The value Qt also returns when it cannot load a font.
  int id_ = -1;
};

TEST(DesignFonts, TheDesignFamilyWhereInstalledElseItsStandIn) {
  const struct {
    const char* family;
    const char* stand_in;
    const char* control;
    // Picks the control to examine from whichever set of windows is current, as each row builds
    // two.
    QWidget* (*widget)(ProgramWindows&);
  } cases[] = {
      {"Times New Roman", "Liberation Serif", "ПЕСНЯ",
       [](ProgramWindows& w) -> QWidget* { return w.Main().Button1; }},
      {"MS Sans Serif", "Liberation Sans", "the speed field",
       [](ProgramWindows& w) -> QWidget* { return w.Main().SpinEdit1; }},
      {"Monotype Corsiva", "Z003", "the about window's OK",
       [](ProgramWindows& w) -> QWidget* { return w.About().Button1; }},
  };
  for (const auto& c : cases) {
    {
      // The inner block ends these windows before the family is installed, so the second set is
      // built from scratch with the font available.
      ProgramWindows windows;
      const QString used = QFontInfo(c.widget(windows)->font()).family();
      EXPECT_TRUE(used.startsWith(QLatin1String(c.stand_in)))
          << c.control << " without " << c.family << ": " << used.toStdString();
    }
    // Declared before the windows, so it outlives them, and it goes at the end of each round, so
    // the next row starts without an added family.
    const DesignFamilyInstalled installed(QString::fromUtf8(c.family));
    ProgramWindows windows;
    EXPECT_EQ(QFontInfo(c.widget(windows)->font()).family().toStdString(), c.family) << c.control;
  }
}

}  // namespace
