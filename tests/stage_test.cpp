/*
 * Drives the stage classes without a real window or real time and compares what they report with
 * expected values. Sprites belong to a stage that only records invalidated rectangles, and the
 * spin edit keeps its text in memory, so results can be read back directly. Timers run on a
 * VirtualClock, where nothing ticks until Advance is called. The clock must be declared before the
 * timers and fields built on it, because a timer removes itself from its clock when destroyed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/error_box.h"
#include "stage/rect.h"
#include "stage/spin_edit.h"
#include "stage/sprite.h"
#include "support/virtual_clock.h"

namespace {

// ---------------------------------------------------------------- errors

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  // The full stop is 0x2E, so '?' (0x3F) gets one while '%' (0x25) and the quote (0x22) do not.
  // The Cyrillic row ends in the byte 0xB0, which is above it only when not compared as a negative
  // char.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Bitmap image is not valid", "Bitmap image is not valid."},
      {"Done.", "Done."},
      {"Why?", "Why?."},
      {"Fifty%", "Fifty%"},
      {"Path \"a\"", "Path \"a\""},
      {"Cannot open file \"/x/oak.bmp\". No such file or directory",
       "Cannot open file \"/x/oak.bmp\". No such file or directory."},
      {"Сказка", "Сказка."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(stage::ErrorBoxText(c.message), c.shown);
}

TEST(RunHandler, GivesTheBoxTheTextOfWhatEscapesAndReturns) {
  std::vector<std::string> boxes;
  const auto show = [&](const std::string& text) { boxes.push_back(text); };
  bool ran = false;
  stage::RunHandler([&] { ran = true; }, show);
  stage::RunHandler([] { throw stage::Error("Not enough timers available"); }, show);
  stage::RunHandler([] { throw std::runtime_error("Bitmap image is not valid"); }, show);
  // An int has no what(), so the box gets a fixed text; the exception still must not leave
  // RunHandler.
  stage::RunHandler([] { throw 42; }, show);
  EXPECT_TRUE(ran);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Not enough timers available.",
                                             "Bitmap image is not valid.", "Unknown error."}));
}

// ---------------------------------------------------------------- gathering

// Rectangles gathered one after another, with a drawing's own cost in pixels,
// and what is left to draw.
struct GatherCase {
  const char* name;
  std::vector<stage::Rect> given;
  std::int64_t drawing_cost;
  std::vector<stage::Rect> drawn;
};

void PrintTo(const GatherCase& gather_case, std::ostream* out) {
  *out << gather_case.name;
}

class Gathering : public testing::TestWithParam<GatherCase> {};

TEST_P(Gathering, JoinsWhatCostsNoMoreToDrawAsOne) {
  std::vector<stage::Rect> areas;
  for (const stage::Rect& area : GetParam().given)
    stage::Gather(areas, area, GetParam().drawing_cost);
  EXPECT_EQ(areas, GetParam().drawn);
}

// Joining is weighed by area. The two distant sprites cover 18818 pixels and their union 577 x 97
// = 55969, so the gap adds 37151: under the cost of 65536, over 1000. Where a join reaches a
// third, the last rectangle and the first cover 400 pixels, exactly their union's area, so
// equality must join too; the result then touches the second.
INSTANTIATE_TEST_SUITE_P(
    Rects, Gathering,
    testing::Values(GatherCase{"a walk's steps",
                               {{408, 408, 97, 97}, {428, 408, 97, 97}, {448, 408, 97, 97}},
                               0,
                               {{408, 408, 137, 97}}},
                    GatherCase{"one inside another",
                               {{0, 0, 1017, 633}, {430, 408, 97, 97}},
                               0,
                               {{0, 0, 1017, 633}}},
                    GatherCase{"crossing strips stay apart",
                               {{0, 100, 1000, 10}, {500, 0, 10, 600}},
                               0,
                               {{0, 100, 1000, 10}, {500, 0, 10, 600}}},
                    GatherCase{"apart, joined where a drawing costs more than the gap",
                               {{180, 408, 97, 97}, {660, 408, 97, 97}},
                               64 * 1024,
                               {{180, 408, 577, 97}}},
                    GatherCase{"apart, and the gap costs more",
                               {{180, 408, 97, 97}, {660, 408, 97, 97}},
                               1000,
                               {{180, 408, 97, 97}, {660, 408, 97, 97}}},
                    GatherCase{"a join that reaches a third",
                               {{0, 0, 10, 10}, {40, 0, 10, 10}, {10, 0, 30, 10}},
                               0,
                               {{0, 0, 50, 10}}},
                    GatherCase{"nothing to draw", {{5, 5, 0, 10}}, 0, {}}),
    [](const testing::TestParamInfo<GatherCase>& info) {
      // GoogleTest allows only letters, digits and underscores here, and names must be unique, so
      // two cases may not differ in punctuation alone.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// ---------------------------------------------------------------- sprites

// A window that keeps what its sprites invalidate.
class RecordingStage final : public stage::Stage {
 public:
  std::vector<stage::Rect> invalidated;

 private:
  void Invalidate(const stage::Rect& area) override { invalidated.push_back(area); }
};

class PictureSprite final : public stage::Sprite {
 public:
  using stage::Sprite::Sprite;

 private:
  void KeepPicture(picture::Bitmap) override {}
};

picture::Bitmap Blank(int width, int height) {
  return {width, height,
          picture::PixelBuffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
}

// What a move, a show or hide and a raise invalidate is checked on the window
// (qt_platform_test); these are the picture's own changes.
TEST(Sprite, InvalidatesWhereItDrewAndWhereItDrawsWhenItsPictureChangesOrItGoes) {
  RecordingStage window;
  auto sprite = std::make_unique<PictureSprite>(window, "kis6", 430, 408, 97, 97);
  using Rects = std::vector<stage::Rect>;
  // The area is min(60, 97) by min(200, 97), so 60 x 97. Nothing was drawn before, so there is no
  // old area to invalidate.
  sprite->SetPicture(Blank(60, 200));
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 60, 97}})) << "a first picture, clipped";
  window.invalidated.clear();
  // The old area comes first, then the new one, 97 x 50. The old is taller and the new wider, so
  // invalidating one alone would leave part of the change undrawn.
  sprite->SetPicture(Blank(120, 50));
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 60, 97}, {430, 408, 97, 50}}));
  window.invalidated.clear();
  sprite->SetPicture({});
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 97, 50}})) << "an empty picture draws nothing";
  sprite->SetPicture(Blank(10, 10));
  window.invalidated.clear();
  sprite.reset();
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 10, 10}}));
  EXPECT_TRUE(window.Sprites().empty());
}

TEST(Sprite, OutlivingItsWindowChangesNothingThere) {
  auto window = std::make_unique<RecordingStage>();
  PictureSprite sprite(*window, "kis1", 0, 0, 5, 5);
  // From here the sprite's window is gone while the sprite lives on, so the calls below must not
  // reach it; the sprite still keeps its own position.
  window.reset();
  sprite.SetLeft(3);
  sprite.BringToFront();
  EXPECT_EQ(sprite.Left(), 3);
}

// ---------------------------------------------------------------- pace

struct PaceCase {
  const char* platform;
  std::uint32_t granularity;  // the shortest period its wake-up keeps
  std::uint32_t interval;
  int ticks_in_ten_seconds;  // 10 000 / interval
  int early_ticks = 0;       // due within half the granularity after 10 s
};

class TimerPace : public testing::TestWithParam<PaceCase> {};

// The walk at the speed field's 16, 100, 250 and 400 steps a second, and an
// interval that does not divide the platform's period, on wake-ups as coarse
// as a browser's and a Windows clock's.
TEST_P(TimerPace, RunsEveryTickTheIntervalAsksForWhateverThePlatformsGranularity) {
  const PaceCase& pace = GetParam();
  scene::VirtualClock clock;
  scene::VirtualTimer timer(clock, true, pace.interval, pace.granularity);
  int ticks = 0;
  timer.SetOnTimer([&ticks] { ++ticks; });
  clock.Advance(10'000);
  EXPECT_GE(ticks, pace.ticks_in_ten_seconds);
  EXPECT_LE(ticks, pace.ticks_in_ten_seconds + pace.early_ticks);
}

// A 16 ms period lets ticks run up to 8 ms early. Past 10 s those are 10002, 10004, 10006 and
// 10008 for 2 ms, hence 4, and 10002, 10005 and 10008 for 3 ms, hence 3. For 62 ms the next is due
// at 10044, too far off, so the count is exact.
INSTANTIATE_TEST_SUITE_P(
    Platforms, TimerPace,
    testing::Values(PaceCase{"precise", 1, 2, 5000}, PaceCase{"browser", 4, 2, 5000, 1},
                    PaceCase{"browser", 4, 4, 2500}, PaceCase{"browser", 4, 10, 1000},
                    PaceCase{"windows", 16, 2, 5000, 4}, PaceCase{"windows", 16, 3, 3333, 3},
                    PaceCase{"windows", 16, 62, 161}, PaceCase{"windows", 16, 800, 12}),
    [](const testing::TestParamInfo<PaceCase>& info) {
      return std::string(info.param.platform) + "_every_" + std::to_string(info.param.interval) +
             "ms";
    });

TEST(TimerPace, AfterAStallRunsOnlyTheRecentTicksThenKeepsThePace) {
  scene::VirtualClock clock;
  scene::VirtualTimer timer(clock, true, 2, 16);
  int ticks = 0;
  timer.SetOnTimer([&ticks] { ++ticks; });
  clock.Advance(1024);  // 64 wake-ups
  const int before_stall = ticks;
  // ASSERT, because the counts below are differences from this one. The tolerance of 4 is 8 ms of
  // early ticks at 2 ms each.
  ASSERT_NEAR(before_stall, 512, 4);

  // The wake-up due at 1040 is missed. Advance(1) delivers it at 3024 and the next is set for
  // 3040, beyond 3025, so exactly one late wake-up is measured.
  clock.Stall(2000);
  clock.Advance(1);
  // The late wake-up runs only the ticks of the 50 ms before it, 25 or so of
  // 2 ms, not the 1000 that fell due.
  EXPECT_NEAR(ticks - before_stall, 25, 5);

  const int after_stall = ticks;
  clock.Advance(1000);
  EXPECT_NEAR(ticks - after_stall, 500, 8);
}

TEST(TimerPace, AHandlerThatRetimesItsTimerEndsTheWakeUpsRun) {
  scene::VirtualClock clock;
  scene::VirtualTimer timer(clock, true, 2, 16);
  std::vector<std::uint64_t> ticked_at;
  timer.SetOnTimer([&] {
    ticked_at.push_back(clock.Now());
    // By now the first wake-up, at 16 ms, has at least five more ticks due. Setting the interval
    // restarts the timer from 16, so they are dropped and the next tick comes at 16 + 100 = 116.
    if (ticked_at.size() == 3) timer.SetInterval(100);
  });
  clock.Advance(16);
  EXPECT_EQ(ticked_at.size(), 3u);
  clock.Advance(100);
  EXPECT_EQ(ticked_at.size(), 4u);
  EXPECT_EQ(ticked_at.back(), 116u);
}

TEST(TimerPace, DisabledByItsHandlerRunsNoMoreTicks) {
  scene::VirtualClock clock;
  scene::VirtualTimer timer(clock, true, 2, 16);
  int ticks = 0;
  timer.SetOnTimer([&] {
    // The second tick is still inside the first wake-up, so the timer must check after each
    // handler call, not just before the next wake-up.
    if (++ticks == 2) timer.SetEnabled(false);
  });
  clock.Advance(1000);
  EXPECT_EQ(ticks, 2);
}

// ---------------------------------------------------------------- spin edit

// The field's text in memory, its repeat timer on a virtual clock, and a log
// of the texts it was given.
class MemorySpinEdit final : public stage::SpinEdit {
 public:
  // The timer starts disabled, at 400 ms. The initial text goes straight into text_, so neither
  // shown nor on_change sees it.
  MemorySpinEdit(scene::VirtualClock& clock, std::string text)
      : SpinEdit(std::make_unique<scene::VirtualTimer>(clock, false, 400)),
        text_(std::move(text)) {}

  std::string TextUtf8() const override { return text_; }
  std::vector<std::string> shown;
  std::function<void()> on_change;

 private:
  void SetTextUtf8(std::string_view text) override {
    text_ = text;
    shown.emplace_back(text);
    if (on_change) on_change();
  }
  std::string text_;
};

TEST(SpinEditTyping, TakesDigitsSignsTheSeparatorAndControlsOnly) {
  for (const char32_t c : {U'0', U'7', U'9', U'+', U'-', U',', U'\b', U'\t', U'\x7f'}) {
    EXPECT_TRUE(stage::SpinEdit::TakesTyped(c, U',')) << static_cast<int>(c);
  }
  // Enter, letters, a space, the other separator, full-width and Arabic-Indic
  // digits, and a character whose low byte is a digit's.
  for (const char32_t c : {U'\r', U'\n', U'a', U' ', U'.', U'\uFF41', U'\uFF18', U'\u0668',
                           U'\u0138', U'\U0001F408'}) {
    // U+1F408 ends in 0x08, a backspace, and U+0138 in 0x38, the digit 8: cutting the character
    // down to a byte would let both through.
    EXPECT_FALSE(stage::SpinEdit::TakesTyped(c, U',')) << static_cast<int>(c);
  }
  EXPECT_TRUE(stage::SpinEdit::TakesTyped(U'.', U'.'));
}

TEST(SpinEditPaste, TakesEverythingUpToTheFirstLineBreak) {
  using Paste = std::pair<std::u16string_view, std::u16string_view>;
  // A paste isn't filtered like typing: the letters and space in "12 ab" are kept. A lone carriage
  // return also ends the text, and a leading break leaves nothing.
  for (const auto& [clip, kept] :
       {Paste{u"5\n6", u"5"}, Paste{u"5\r\n6", u"5"}, Paste{u"12 ab", u"12 ab"}, Paste{u"\n6", u""},
        Paste{u"-7\r", u"-7"}}) {
    EXPECT_EQ(stage::SpinEdit::PastedText(clip), kept);
  }
}

struct SpinStepCase {
  const char* name;
  std::string before;
  int direction;
  std::string after;
  // Both limits at zero mean no range: "8" still steps to "9" and "0" to "-1".
  std::int32_t min_value = 0;
  std::int32_t max_value = 0;
};

class SpinEditStep : public testing::TestWithParam<SpinStepCase> {};

TEST_P(SpinEditStep, StepsByOneFromWhatTheTextReads) {
  const SpinStepCase& c = GetParam();
  scene::VirtualClock clock;
  MemorySpinEdit field(clock, c.before);
  // The limits are set first because the step obeys them: 10 + 1 is held at 10, and -5 + 1 = -4 is
  // raised to 0.
  field.SetMinValue(c.min_value);
  field.SetMaxValue(c.max_value);
  field.StepKey(c.direction);
  EXPECT_EQ(field.TextUtf8(), c.after);
}

// Text that doesn't parse counts as 0, so "abc" goes up to 1. At the ends of the 32-bit range a
// step wraps round.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpinEditStep,
    testing::Values(SpinStepCase{"Up", "8", 1, "9"}, SpinStepCase{"Down", "8", -1, "7"},
                    SpinStepCase{"BelowZero", "0", -1, "-1"},
                    SpinStepCase{"SignDropped", "+8", 1, "9"},
                    SpinStepCase{"UnparsedReadsZero", "abc", 1, "1"},
                    SpinStepCase{"EmptyReadsZero", "", -1, "-1"},
                    SpinStepCase{"IntMaxWraps", "2147483647", 1, "-2147483648"},
                    SpinStepCase{"IntMinWraps", "-2147483648", -1, "2147483647"},
                    SpinStepCase{"AtMaxValue", "10", 1, "10", 0, 10},
                    SpinStepCase{"BelowMinValue", "-5", 1, "0", 0, 10}),
    [](const testing::TestParamInfo<SpinStepCase>& info) { return info.param.name; });

TEST(SpinEditHold, StepsAtThePressThenAfter400ThenEvery100WhileOnTheArrow) {
  scene::VirtualClock clock;
  MemorySpinEdit field(clock, "8");
  std::vector<std::uint64_t> times;  // of the steps, in ms from the press
  field.on_change = [&] { times.push_back(clock.Now()); };
  field.ArrowPressed(1, stage::PointerButton::kPrimary);
  clock.Advance(650);  // steps at 0, 400, 500, 600
  // The timer keeps running while the pointer is away; only the steps are withheld, which is why
  // coming back at 850 gives a step at 900.
  field.PointerOnArrow(false);
  clock.Advance(200);  // none at 700 and 800
  field.PointerOnArrow(true);
  clock.Advance(150);  // at 900 and 1000, not 400 ms after coming back
  field.ArrowReleased();
  clock.Advance(1000);
  EXPECT_EQ(times, (std::vector<std::uint64_t>{0, 400, 500, 600, 900, 1000}));
  EXPECT_EQ(field.TextUtf8(), "14");
}

TEST(SpinEditHold, OnlyThePrimaryButtonSteps) {
  scene::VirtualClock clock;
  MemorySpinEdit field(clock, "8");
  field.ArrowPressed(-1, stage::PointerButton::kOther);
  clock.Advance(1000);
  field.ArrowReleased();
  EXPECT_EQ(field.TextUtf8(), "8");
}

// A screen reader's action, or a click given by a script, steps once.
TEST(SpinEditHold, AnActivationStepsOnceAndRepeatsNothing) {
  scene::VirtualClock clock;
  MemorySpinEdit field(clock, "8");
  field.ArrowActivated(-1);
  // Had the activation started the repeat, steps at 400, 500 and on to 1000 would take the text
  // down to 0.
  clock.Advance(1000);
  EXPECT_EQ(field.TextUtf8(), "7");
}

// An error box shown from the change runs its own event loop while the arrow
// is still held: the repeats due meanwhile do not step inside the step.
TEST(SpinEditHold, NoStepRunsInsideAStep) {
  scene::VirtualClock clock;
  MemorySpinEdit field(clock, "8");
  int changes = 0;
  field.on_change = [&] {
    // Plays the box's event loop by moving the clock inside the change. Only the first change does
    // so, so a step that slipped in would be counted as a second one instead of nesting further.
    if (++changes == 1) clock.Advance(600);
  };
  field.ArrowPressed(1, stage::PointerButton::kPrimary);
  EXPECT_EQ(changes, 1);
  field.ArrowReleased();
  clock.Advance(1000);
  EXPECT_EQ(field.TextUtf8(), "9");
}

}  // namespace
