#pragma once

// The program's two windows as the design lays them out: each window's
// caption, bounds, colour and font, and each control's kind, name, place,
// size, caption, font and tab order. Every front-end makes its windows by
// going over these rows; each says only how a control of a kind is made on
// its platform. Places are pixels at 96 dpi, relative to the control's
// parent: the window's client area, or the panel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "stage/spin_edit.h"

namespace scene {

enum class FontStyle { kRegular, kItalic, kBold, kBoldItalic };
enum class Charset { kDefault, kRussian };

struct FontDesign {
  std::string_view family;
  int height;  // character height in pixels
  FontStyle style = FontStyle::kRegular;
  Charset charset = Charset::kDefault;
};

struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

struct WindowDesign {
  std::string_view name;
  std::string_view caption;
  Bounds bounds;  // outer, frame and caption included, when not maximized
  bool maximized;
  FontDesign font;
};

enum class ControlKind {
  kPanel,     // a raised bevel one pixel wide, clBtnFace
  kLabel,     // a caption on the parent's colour
  kButton,    // a push button
  kSpinEdit,  // a one-line integer entry with up and down arrows
  kImage,     // a picture drawn at natural size, clipped to the place
};

// The controls of both windows, in the order each window makes them.
enum class ControlId : std::size_t {
  Panel1,
  Label1,
  Button5,
  Button1,
  Button2,
  SpinEdit1,
  Button3,
  Form4Label1,
  Form4Image1,
  Form4Button1,
};
inline constexpr std::size_t kControlCount = 10;

enum class WindowId { Form2, Form4 };

inline constexpr int kNoTabStop = -1;

struct ControlDesign {
  ControlId id;
  WindowId window;
  std::string_view name;  // the design's name within its window
  ControlKind kind;
  bool on_panel;  // a child of Panel1 ("panel"), else of its window's client area
  Bounds place;
  std::string_view caption;    // UTF-8; a label's, a button's
  FontDesign font;             // an empty family: the window's font
  int tab_order;               // within its parent, or kNoTabStop
  bool sized_to_text = false;  // ("sized") a label whose size follows its caption
  int modal_result = 0;        // ("result") a button's: set on its window when clicked
};

inline constexpr int mrOk = 1;

inline constexpr FontDesign kButtonFont{"Times New Roman", 16, FontStyle::kBoldItalic,
                                        Charset::kRussian};

inline constexpr WindowDesign kForm2Design{
    "Form2", "У Лукоморья дуб зеленый...", {-4, -4, 1032, 746}, true, {"MS Sans Serif", 11}};
inline constexpr WindowDesign kForm4Design{
    "Form4",
    "Об авторе",
    {379, 306, 329, 179},
    false,
    {"Times New Roman", 13, FontStyle::kItalic, Charset::kRussian}};

// clang-format off
inline constexpr std::array<ControlDesign, kControlCount> kControlDesign{{
//   id                      window           name         kind                    panel  place                caption           font                                                            tab order   sized  result
    {ControlId::Panel1,       WindowId::Form2, "Panel1",    ControlKind::kPanel,    false, {168, 632, 609, 73}, "",               {},                                                             0},
    {ControlId::Label1,       WindowId::Form2, "Label1",    ControlKind::kLabel,    true,  {328, 5, 131, 21},   "скорость кошки", {"Times New Roman", 19},                                        kNoTabStop, true},
    {ControlId::Button5,      WindowId::Form2, "Button5",   ControlKind::kButton,   true,  {16, 16, 97, 41},    "ОБ АВТОРЕ",      kButtonFont,                                                    0},
    {ControlId::Button1,      WindowId::Form2, "Button1",   ControlKind::kButton,   true,  {128, 16, 73, 41},   "ПЕСНЯ",          kButtonFont,                                                    1},
    {ControlId::Button2,      WindowId::Form2, "Button2",   ControlKind::kButton,   true,  {216, 16, 73, 41},   "СКАЗКА",         {"Times New Roman", 16, FontStyle::kBoldItalic},                2},
    {ControlId::SpinEdit1,    WindowId::Form2, "SpinEdit1", ControlKind::kSpinEdit, true,  {368, 27, 57, 30},   "",               {"MS Sans Serif", 16},                                          3},
    {ControlId::Button3,      WindowId::Form2, "Button3",   ControlKind::kButton,   true,  {488, 16, 89, 41},   "ВЫХОД",          kButtonFont,                                                    4},
    {ControlId::Form4Label1,  WindowId::Form4, "Label1",    ControlKind::kLabel,    false, {8, 8, 289, 25},     "Ольмарка 2007а", {"Times New Roman", 19, FontStyle::kItalic, Charset::kRussian}, kNoTabStop},
    {ControlId::Form4Image1,  WindowId::Form4, "Image1",    ControlKind::kImage,    false, {8, 40, 115, 91},    "",               {},                                                             kNoTabStop},
    {ControlId::Form4Button1, WindowId::Form4, "Button1",   ControlKind::kButton,   false, {168, 80, 121, 41},  "OK",             {"Monotype Corsiva", 20},                                       0,          false, mrOk},
}};
// clang-format on

constexpr const ControlDesign& DesignOf(ControlId id) {
  return kControlDesign[static_cast<std::size_t>(id)];
}

// The controls of one parent (a window's client area, or the panel) that
// take the focus, in their tab order.
std::vector<ControlId> TabStops(WindowId window, bool on_panel);

// The speed field's value and limits: equal limits mean none.
struct SpinEditDesign {
  std::int32_t value;
  std::int32_t min_value;
  std::int32_t max_value;
  std::int32_t increment;
};
inline constexpr SpinEditDesign kSpinEdit1Design{8, 0, 0, 1};

// Gives a front-end's speed field its design value and limits.
void ApplySpinEdit1Design(stage::SpinEdit& field);

// What a screen reader says of the controls that have no caption: the same
// names and descriptions on every platform.
struct SpokenText {
  std::string_view name;
  std::string_view description;
};
inline constexpr SpokenText kSceneSpoken{
    "Лукоморье",
    "Дуб зеленый у моря, на дубе златая цепь. Кот сидит у дуба и по команде ходит по тропинке, "
    "избушка на курьих ножках бродит по поляне, витязи один за другим выходят из моря, на ветвях "
    "русалка."};
inline constexpr SpokenText kAboutPictureSpoken{
    "Рисунок", "Дуб зеленый у моря с золотой цепью, у его подножия сидит кот."};
inline constexpr std::string_view kUpArrowSpoken = "больше";
inline constexpr std::string_view kDownArrowSpoken = "меньше";

}  // namespace scene
