/*
 * Drives the scene's logic with in-memory sprites and a virtual clock, so positions and times can
 * be checked exactly and without waiting. Apart from the plain interval calculation, each test
 * builds a SceneRig, calls FormCreate first and then clicks, changes the speed, delivers ticks or
 * advances the clock. The results are read back from the scene's fields, the sprites and the
 * timers. The start-up cases also load real files from a scratch directory, to see what state a
 * failed load leaves behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "bmp_fixtures.h"
#include "picture/error.h"
#include "picture/picture_file.h"
#include "scene_rig.h"
#include "scratch_dir.h"

namespace {

using scene::SpriteId;
using scene::TimerId;
using Names = std::set<std::string>;

// ---------------------------------------------------------------- start-up

const auto kAllSprites = {SpriteId::kis1,     SpriteId::kis2,     SpriteId::kis3,
                          SpriteId::kis4,     SpriteId::Image5,   SpriteId::kis6,
                          SpriteId::house2,   SpriteId::house1,   SpriteId::solider1,
                          SpriteId::solider2, SpriteId::solider3, SpriteId::solider4,
                          SpriteId::solider5, SpriteId::mermaid2};

// One way for start-up to go: complete, or broken at the first load that uses the named file.
struct StartUpCase {
  const char* name;
  const char* broken_file;  // nullptr: every picture is there
  bool missing;             // the broken file is absent rather than not a bitmap
  std::size_t loads_done;   // loads that succeed before the failure
};

// Start-up's picture loads, in the order it makes them.
const struct {
  // Several sprites share solider.bmp, and the scene opens it anew for each. If that file is
  // broken, start-up stops at its first use, the second load.
  SpriteId sprite;
  const char* file;
} kLoads[] = {
    {SpriteId::Image5, "oak.bmp"},        {SpriteId::solider1, "solider.bmp"},
    {SpriteId::solider2, "solider.bmp"},  {SpriteId::mermaid2, "mermaid2.bmp"},
    {SpriteId::solider3, "solider.bmp"},  {SpriteId::solider4, "solider.bmp"},
    {SpriteId::solider5, "solider1.bmp"}, {SpriteId::kis1, "kis1.bmp"},
    {SpriteId::kis2, "kis2.bmp"},         {SpriteId::house1, "house1.bmp"},
    {SpriteId::house2, "house2.bmp"},     {SpriteId::kis3, "kis3.bmp"},
    {SpriteId::kis4, "kis4.bmp"},         {SpriteId::kis6, "kis.bmp"},
};

class StartUp : public testing::TestWithParam<StartUpCase> {};

// Sets up the files with at most one of them broken, runs FormCreate and checks how far it got,
// the state it left and the message it threw.
TEST_P(StartUp, LeavesTheDocumentedStateAndMessage) {
  const StartUpCase& c = GetParam();
  ScratchDir dir;
  for (const auto& load : kLoads) {
    // The string_view makes this compare the text; two char pointers would compare addresses.
    if (c.broken_file != nullptr && std::string_view(load.file) == c.broken_file) {
      // A file with the wrong contents fails in decoding, an absent one in opening, and the two
      // give different messages.
      if (!c.missing) WriteFile(load.file, "GIF89a, not a bitmap at all");
      continue;
    }
    WriteFile(load.file, bmp_fixtures::Rgb24().Build());
  }
  std::vector<std::string> opened;
  SceneRig rig([&opened](const std::string& name) {
    // Recorded before the load is tried, so the name of the failing file is in the list too.
    opened.push_back(name);
    // The bitmap is thrown away: here it matters just whether the load throws.
    picture::LoadPictureFile(name);
  });

  std::optional<std::string> message;
  try {
    rig.scene.FormCreate();
  } catch (const picture::Error& error) {
    // Other exception types are not caught and so fail the test.
    message = error.what();
  }

  std::vector<std::string> expected_opened;
  for (std::size_t i = 0; i < std::size(kLoads); ++i) {
    // Sprites from the failing load on must have no picture. With mermaid2.bmp broken, loads_done
    // is 3: the first three sprites have their files, the other eleven have none.
    EXPECT_EQ(rig.Sprite(kLoads[i].sprite).PictureFile(), i < c.loads_done ? kLoads[i].file : "")
        << "load " << i + 1;
    // One more name than there were successes, for the attempt that failed: four in the mermaid
    // case. When all 14 succeed, the loop's end limits the list to 14.
    if (i <= c.loads_done) expected_opened.push_back(kLoads[i].file);
  }
  EXPECT_EQ(opened, expected_opened);
  // From here to the branch below, the state is the same whether or not a load failed.
  for (SpriteId id : {SpriteId::kis1, SpriteId::kis2, SpriteId::kis3, SpriteId::kis4}) {
    EXPECT_EQ(rig.Sprite(id).Left(), 430);
    EXPECT_EQ(rig.Sprite(id).Top(), 408);
  }
  EXPECT_FALSE(rig.scene.WalkStarted);
  EXPECT_EQ(rig.scene.CatPos, 408);
  EXPECT_EQ(rig.scene.HouseX, 850);
  EXPECT_TRUE(rig.scene.HouseLeftward);
  EXPECT_FALSE(rig.scene.HouseUpward);
  EXPECT_EQ(rig.scene.SoldierIndex, 0);
  EXPECT_TRUE(rig.Timer(TimerId::Timerhouse).Enabled());

  // A complete start-up has hidden kis4, set WalkLeft and stopped the walk timer; the failure
  // cases below find all three the other way.
  if (c.broken_file == nullptr) {
    EXPECT_FALSE(message.has_value());
    EXPECT_EQ(rig.Shown(kAllSprites), (Names{"Image5", "kis6", "house1", "solider1"}));
    EXPECT_TRUE(rig.scene.WalkLeft);
    EXPECT_FALSE(rig.Timer(TimerId::Timer1).Enabled());
    return;
  }

  ASSERT_TRUE(message.has_value());
  if (c.missing) {
    // The scene asks for a bare file name, but the message must give the full path.
    const std::string path = (dir.Path() / c.broken_file).string();
    EXPECT_EQ(*message, "Cannot open file \"" + path + "\". No such file or directory");
  } else {
    EXPECT_EQ(*message, "Bitmap image is not valid");
  }
  // kis4 keeps its design visibility and the walk timer stays on, stepping
  // rightwards, as the steps after the loads never ran.
  EXPECT_EQ(rig.Shown(kAllSprites), (Names{"Image5", "kis4", "kis6", "house1", "solider1"}));
  EXPECT_FALSE(rig.scene.WalkLeft);
  EXPECT_TRUE(rig.Timer(TimerId::Timer1).Enabled());
  // The timer was left on, so the cat moves from 408 to 428 without any command. Neither
  // right-hand frame was visible before, and the step leaves both showing.
  rig.Tick(TimerId::Timer1, 1);
  EXPECT_EQ(rig.scene.CatPos, 428);
  EXPECT_EQ(rig.Shown({SpriteId::kis1, SpriteId::kis2}), (Names{"kis1", "kis2"}));
  EXPECT_FALSE(rig.scene.WalkStarted);
}

INSTANTIATE_TEST_SUITE_P(Loads, StartUp,
                         testing::Values(StartUpCase{"AllPicturesThere", nullptr, false, 14},
                                         StartUpCase{"OakMissing", "oak.bmp", true, 0},
                                         StartUpCase{"SoldierMissingAtItsFirstLoad", "solider.bmp",
                                                     true, 1},
                                         StartUpCase{"MermaidNotABitmap", "mermaid2.bmp", false, 3},
                                         StartUpCase{"SittingCatMissingLast", "kis.bmp", true, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cat walk

enum class Do { Song, Tale, Ticks };
// One input to the scene; `ticks` counts for Do::Ticks alone and is ignored for the two buttons.
struct Action {
  Do what;
  int ticks = 0;
};

// A series of inputs and the state expected after the last of them.
struct WalkCase {
  const char* name;
  std::vector<Action> actions;
  int cat_pos;
  // Equals cat_pos once the cat has stepped; before the first tick the frames still stand at 430
  // while the position is 408.
  int frames_left;               // of the four walking frames
  Names shown;                   // among the five cat sprites
  // Empty means that no step has been made, and the test then looks at the bottom of the order
  // instead.
  std::vector<std::string> top;  // the top of the stacking order, bottom first
};

class Walk : public testing::TestWithParam<WalkCase> {};

TEST_P(Walk, StepsJumpsAndStacks) {
  const WalkCase& c = GetParam();
  SceneRig rig;
  rig.scene.FormCreate();
  for (const Action& action : c.actions) {
    switch (action.what) {
      case Do::Song:
        rig.scene.Button1Click();
        break;
      case Do::Tale:
        rig.scene.Button2Click();
        break;
      case Do::Ticks:
        // Counts ticks of the walk timer alone; the house, soldier and mermaid timers run on as
        // virtual time passes.
        rig.Tick(TimerId::Timer1, action.ticks);
        break;
    }
  }
  EXPECT_EQ(rig.scene.CatPos, c.cat_pos);
  for (SpriteId id : {SpriteId::kis1, SpriteId::kis2, SpriteId::kis3, SpriteId::kis4}) {
    EXPECT_EQ(rig.Sprite(id).Left(), c.frames_left) << rig.Sprite(id).Name();
    EXPECT_EQ(rig.Sprite(id).Top(), 408);
  }
  // The fifth cat sprite does not walk: it keeps its place whatever the others do.
  EXPECT_EQ(rig.Sprite(SpriteId::kis6).Left(), 430);
  EXPECT_EQ(
      rig.Shown({SpriteId::kis1, SpriteId::kis2, SpriteId::kis3, SpriteId::kis4, SpriteId::kis6}),
      c.shown);
  const std::vector<std::string> order = rig.stage.StackingOrder();
  // Takes as many names from the end of the order as the case lists, so sprites further down do
  // not matter. The cast is there because iterator offsets are signed.
  const std::vector<std::string> top(order.end() - static_cast<long>(c.top.size()), order.end());
  EXPECT_EQ(top, c.top);
  // Comparing two empty lists would prove nothing, so this checks that kis1 still lies at the very
  // bottom.
  if (c.top.empty()) {
    EXPECT_EQ(order.front(), "kis1");
  }
}

// A step to the right raises both of its frames, kis2 last; a step to the left does the same with
// kis3 and kis4.
const std::vector<std::string> kRightPair{"kis1", "kis2"};
const std::vector<std::string> kLeftPair{"kis3", "kis4"};

// Rightwards, 13 steps of 20 lead from 408 to 668 and the 14th tick jumps to 180. After that a lap
// is 24 steps to 660 and one jump. Leftwards, 12 steps lead to 168, the 13th tick jumps to 660,
// and a lap again takes 25 ticks. The shown frame changes on each step but not on a jump, so one
// more lap ends on the same frame.
INSTANTIATE_TEST_SUITE_P(
    Commands, Walk,
    testing::Values(
        // The walking frame is shown, still under the background and where start-up
        // put it.
        WalkCase{"SongBeforeItsFirstTick", {{Do::Song}}, 408, 430, {"kis1"}, {}},
        WalkCase{"SongFirstStepStartsFrom408",
                 {{Do::Song}, {Do::Ticks, 1}},
                 428,
                 428,
                 {"kis2"},
                 kRightPair},
        WalkCase{"SongTwoSteps", {{Do::Song}, {Do::Ticks, 2}}, 448, 448, {"kis1"}, kRightPair},
        WalkCase{"SongLastStepPassesTheEnd",
                 {{Do::Song}, {Do::Ticks, 13}},
                 668,
                 668,
                 {"kis2"},
                 kRightPair},
        WalkCase{"SongJumpKeepsTheShownFrame",
                 {{Do::Song}, {Do::Ticks, 14}},
                 180,
                 180,
                 {"kis2"},
                 kRightPair},
        WalkCase{"SongFullLapAfterTheJump",
                 {{Do::Song}, {Do::Ticks, 14 + 25}},
                 180,
                 180,
                 {"kis2"},
                 kRightPair},
        WalkCase{"SongLapReachesTheRightEnd",
                 {{Do::Song}, {Do::Ticks, 14 + 24}},
                 660,
                 660,
                 {"kis2"},
                 kRightPair},
        WalkCase{"TaleFirstStep", {{Do::Tale}, {Do::Ticks, 1}}, 388, 388, {"kis4"}, kLeftPair},
        WalkCase{"TaleLastStepPassesTheEnd",
                 {{Do::Tale}, {Do::Ticks, 12}},
                 168,
                 168,
                 {"kis3"},
                 kLeftPair},
        WalkCase{"TaleJump", {{Do::Tale}, {Do::Ticks, 13}}, 660, 660, {"kis3"}, kLeftPair},
        WalkCase{"TaleFullLapAfterTheJump",
                 {{Do::Tale}, {Do::Ticks, 13 + 25}},
                 660,
                 660,
                 {"kis3"},
                 kLeftPair},
        WalkCase{"TaleThenSongOneTickLater",
                 {{Do::Tale}, {Do::Ticks, 1}, {Do::Song}, {Do::Ticks, 1}},
                 408,
                 408,
                 {"kis2"},
                 {"kis3", "kis4", "kis1", "kis2"}},
        WalkCase{"SwitchRightToLeftShowsFrameAUnderTheRightPair",
                 {{Do::Song}, {Do::Ticks, 3}, {Do::Tale}},
                 468,
                 468,
                 {"kis3"},
                 kRightPair},
        WalkCase{"SwitchThenStepBringsTheLeftPairUp",
                 {{Do::Song}, {Do::Ticks, 3}, {Do::Tale}, {Do::Ticks, 1}},
                 448,
                 448,
                 {"kis4"},
                 {"kis1", "kis2", "kis3", "kis4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's tale-then-song case ends at 408, where it began, and so cannot show that the cat
// moved at all; this test looks at the point between.
TEST(Walk, TaleThenSongPassesThrough388) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.scene.Button2Click();
  EXPECT_EQ(rig.scene.CatPos, 408);
  rig.Tick(TimerId::Timer1, 1);
  EXPECT_EQ(rig.scene.CatPos, 388);
  rig.scene.Button1Click();
  // The click swaps to the right-hand frame at once, while the position waits for the next tick.
  EXPECT_EQ(rig.Shown({SpriteId::kis1, SpriteId::kis3, SpriteId::kis4}), (Names{"kis1"}));
  rig.Tick(TimerId::Timer1, 1);
  EXPECT_EQ(rig.scene.CatPos, 408);
}

// The clock reaches 500 + 300 = 800 ms, the walk timer's first interval. One tick shows that the
// second command did not restart the period, which would have moved it to 1300; 388 shows that the
// tick followed the new direction.
TEST(Walk, CommandWhileWalkingKeepsTheTiming) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.scene.Button1Click();
  rig.clock.Advance(500);
  rig.scene.Button2Click();
  rig.clock.Advance(300);
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Ticks(), 1);
  EXPECT_EQ(rig.scene.CatPos, 388);
}

// ---------------------------------------------------------------- speed

TEST(WalkInterval, RoundsHalvesToEven) {
  // The interval is 1000 / speed, rounded. Exact halves go to the even neighbour: 16 gives 62.5
  // and so 62, 400 gives 2.5 and so 2, 2000 gives 0.5 and so 0. Near misses round as usual: 667
  // gives 1.4993 and so 1, 666 gives 1.5015 and so 2. Zero and negative speeds give 0, without a
  // division by zero.
  const struct {
    std::int32_t speed;
    std::uint32_t interval;
  } cases[] = {{1, 1000}, {3, 333},     {6, 167},  {8, 125}, {16, 62},    {400, 2},
               {1999, 1}, {2000, 0},    {2001, 0}, {667, 1}, {666, 2},    {80, 12},
               {48, 21},  {INT_MAX, 0}, {0, 0},    {-5, 0},  {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(scene::WalkInterval(c.speed), c.interval) << c.speed;
}

struct SpeedCase {
  const char* name;
  std::int32_t speed;
  bool enabled;
  std::uint32_t interval;
};

class Speed : public testing::TestWithParam<SpeedCase> {};

TEST_P(Speed, SetsTheWalkTimer) {
  const SpeedCase& c = GetParam();
  SceneRig rig;
  rig.scene.FormCreate();
  // Without a walk command first, the scene ignores changes of speed.
  rig.scene.Button1Click();
  rig.scene.SpinEdit1Change(c.speed);
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Enabled(), c.enabled);
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Interval(), c.interval);
}

// What the handler adds over WalkInterval: a positive speed enables the walk
// timer at that speed's interval; zero and below disable it and leave the
// interval as it was.
INSTANTIATE_TEST_SUITE_P(Values, Speed,
                         testing::Values(SpeedCase{"One", 1, true, 1000},
                                         SpeedCase{"Design", 8, true, 125},
                                         SpeedCase{"Zero", 0, false, 800},
                                         SpeedCase{"MinusFive", -5, false, 800},
                                         SpeedCase{"Min", INT_MIN, false, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// None of these speeds may switch the timer on or alter its interval, not even for later. The
// first walk therefore ticks at exactly 800 ms: not at 799, but one millisecond on.
TEST(Speed, IgnoredBeforeTheFirstWalkCommand) {
  SceneRig rig;
  rig.scene.FormCreate();
  for (std::int32_t speed : {1, 16, 0, -5}) rig.scene.SpinEdit1Change(speed);
  EXPECT_FALSE(rig.Timer(TimerId::Timer1).Enabled());
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Interval(), 800u);
  rig.scene.Button1Click();
  rig.clock.Advance(799);
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Ticks(), 0);
  rig.clock.Advance(1);
  EXPECT_EQ(rig.Timer(TimerId::Timer1).Ticks(), 1);
}

// 1000 / 5000 rounds to 0, and a timer with interval 0 does not tick although it is enabled, so
// ten seconds pass without a step. Speed 8 gives 125 ms, and 250 ms then bring two steps left: 408
// - 40 = 368.
TEST(Speed, HugeSpeedHaltsWithTheTimerOnAndASmallerOneResumes) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.scene.Button2Click();
  rig.scene.SpinEdit1Change(5000);
  rig.clock.Advance(10000);
  EXPECT_EQ(rig.scene.CatPos, 408);
  EXPECT_TRUE(rig.Timer(TimerId::Timer1).Enabled());
  rig.scene.SpinEdit1Change(8);
  rig.clock.Advance(250);
  EXPECT_EQ(rig.scene.CatPos, 368);
}

// Speed 0 switches the timer off but keeps the 250 ms set before it. The next command switches it
// on again, and 500 ms bring two steps: 408 + 40 = 448.
TEST(Speed, WalkCommandRestartsAHaltedWalkAtTheLastInterval) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.scene.Button1Click();
  rig.scene.SpinEdit1Change(4);  // 250 ms
  rig.scene.SpinEdit1Change(0);
  rig.clock.Advance(1000);
  EXPECT_EQ(rig.scene.CatPos, 408);
  rig.scene.Button1Click();
  rig.clock.Advance(500);
  EXPECT_EQ(rig.scene.CatPos, 448);
}

// ---------------------------------------------------------------- ambient

struct HouseCase {
  int ticks;
  int x;
  int y;
  bool leftward;
  bool upward;
  const char* shown;
};

// The house moves 5 on both axes at each tick and swaps frames, so even ticks show house1. It
// reaches 800 and 400 together at tick 10, but the direction flags turn with the step after, at
// tick 11. The x range of 120 takes 48 ticks there and back and the y range of 150 takes 60, so
// the whole state first repeats at tick 240.
TEST(House, WandersInItsBoxSwappingFrames) {
  const HouseCase cases[] = {
      {0, 850, 350, true, false, "house1"},   {1, 845, 355, true, false, "house2"},
      {10, 800, 400, true, false, "house1"},  {11, 805, 395, false, true, "house2"},
      {34, 920, 280, false, true, "house1"},  {35, 915, 275, true, true, "house2"},
      {240, 850, 350, true, false, "house1"},
  };
  for (const HouseCase& c : cases) {
    SCOPED_TRACE(c.ticks);
    // A fresh scene for each row, so its tick count runs from start-up and not from the row
    // before.
    SceneRig rig;
    rig.scene.FormCreate();
    rig.Tick(TimerId::Timerhouse, c.ticks);
    EXPECT_EQ(rig.scene.HouseX, c.x);
    EXPECT_EQ(rig.scene.HouseY, c.y);
    EXPECT_EQ(rig.scene.HouseLeftward, c.leftward);
    EXPECT_EQ(rig.scene.HouseUpward, c.upward);
    for (SpriteId id : {SpriteId::house1, SpriteId::house2}) {
      EXPECT_EQ(rig.Sprite(id).Left(), c.x);
      EXPECT_EQ(rig.Sprite(id).Top(), c.y);
    }
    EXPECT_EQ(rig.Shown({SpriteId::house1, SpriteId::house2}), (Names{c.shown}));
  }
}

// 240 ticks is one whole cycle of both axes, so each position the house can take is checked; the
// first one outside the box ends the test.
TEST(House, StaysInsideItsBoxOverAFullCycle) {
  SceneRig rig;
  rig.scene.FormCreate();
  for (int tick = 0; tick < 240; ++tick) {
    rig.Tick(TimerId::Timerhouse, 1);
    ASSERT_GE(rig.scene.HouseX, 800);
    ASSERT_LE(rig.scene.HouseX, 920);
    ASSERT_GE(rig.scene.HouseY, 250);
    ASSERT_LE(rig.scene.HouseY, 400);
  }
}

const auto kSoldiers = {SpriteId::solider1, SpriteId::solider2, SpriteId::solider3,
                        SpriteId::solider4, SpriteId::solider5};

// The row wraps after five: 5 ticks lead back to solider1, and 7 ticks count as 2, giving
// solider3.
TEST(Procession, ShowsOneSoldierAfterAnother) {
  const struct {
    int ticks;
    const char* shown;
  } cases[] = {{0, "solider1"}, {1, "solider2"}, {4, "solider5"}, {5, "solider1"}, {7, "solider3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    SceneRig rig;
    rig.scene.FormCreate();
    rig.Tick(TimerId::Timersolider, c.ticks);
    EXPECT_EQ(rig.Shown(kSoldiers), (Names{c.shown}));
  }
}

// With two soldiers showing, a tick moves on the one with the highest number: solider4 gives way
// to solider5 and solider2 stays as it was. SoldierIndex holds the number of the soldier acted on,
// not of the one now shown.
TEST(Procession, ActsOnTheHighestShownSoldier) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.Sprite(SpriteId::solider1).SetVisible(false);
  rig.Sprite(SpriteId::solider2).SetVisible(true);
  rig.Sprite(SpriteId::solider4).SetVisible(true);
  rig.Tick(TimerId::Timersolider, 1);
  EXPECT_EQ(rig.scene.SoldierIndex, 4);
  EXPECT_EQ(rig.Shown(kSoldiers), (Names{"solider2", "solider5"}));
}

// The tick in the middle hides solider3, shows solider4 and leaves the index at 3. When solider4
// is then hidden by hand, the next tick finds nobody showing, keeps the index and makes the same
// change again, which brings solider4 back.
TEST(Procession, WithNoSoldierShownRepeatsTheLastChange) {
  SceneRig rig;
  rig.scene.FormCreate();
  rig.Sprite(SpriteId::solider1).SetVisible(false);
  rig.Tick(TimerId::Timersolider, 1);  // index still 0: nothing happens
  EXPECT_EQ(rig.Shown(kSoldiers), Names{});
  rig.Sprite(SpriteId::solider3).SetVisible(true);
  rig.Tick(TimerId::Timersolider, 1);
  rig.Sprite(SpriteId::solider4).SetVisible(false);
  rig.Tick(TimerId::Timersolider, 1);  // none shown: index stays 3
  EXPECT_EQ(rig.scene.SoldierIndex, 3);
  EXPECT_EQ(rig.Shown(kSoldiers), (Names{"solider4"}));
}

// The mermaid's timer runs at 700 ms and each tick flips her visibility: still hidden at 699,
// shown at 700, hidden again at 1400.
TEST(Mermaid, HiddenAtStartUpThenBlinks) {
  SceneRig rig;
  rig.scene.FormCreate();
  EXPECT_FALSE(rig.Sprite(SpriteId::mermaid2).Visible());
  rig.clock.Advance(699);
  EXPECT_FALSE(rig.Sprite(SpriteId::mermaid2).Visible());
  rig.clock.Advance(1);
  EXPECT_TRUE(rig.Sprite(SpriteId::mermaid2).Visible());
  rig.clock.Advance(700);
  EXPECT_FALSE(rig.Sprite(SpriteId::mermaid2).Visible());
}

}  // namespace
