/*
 * Turns rows of the scene's design tables into Qt windows and controls. Each Make function looks
 * up the row of its control id, creates the widget under the given parent, which then owns it, and
 * fills in name and place, with font and caption where the control has them. Texts pass through
 * FromUtf8 and places through PlaceOf. SetTabOrder works on finished widgets, so it is called
 * after they are made.
 */
#include "design_controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <cstddef>
#include <vector>

#include "qt_platform/fonts.h"

namespace qt_ui {
namespace {

// The switch has no default, so a compiler can warn when a new style is left out; a value outside
// the cases comes out as Regular.
qt_platform::FontStyle StyleOf(scene::FontStyle style) {
  switch (style) {
    case scene::FontStyle::kItalic:
      return qt_platform::FontStyle::Italic;
    case scene::FontStyle::kBold:
      return qt_platform::FontStyle::Bold;
    case scene::FontStyle::kBoldItalic:
      return qt_platform::FontStyle::BoldItalic;
    case scene::FontStyle::kRegular:
      break;
  }
  return qt_platform::FontStyle::Regular;
}

}  // namespace

QString FromUtf8(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontOf(const scene::FontDesign& font) {
  return qt_platform::DesignFont(FromUtf8(font.family), font.height, StyleOf(font.style));
}

QRect PlaceOf(scene::ControlId id) {
  const scene::Bounds& place = scene::DesignOf(id).place;
  return {place.left, place.top, place.width, place.height};
}

void ApplyDesign(qt_platform::Form& form, const scene::WindowDesign& design) {
  form.setWindowTitle(FromUtf8(design.caption));
  // Children made later inherit this font until they are given their own.
  form.setFont(FontOf(design.font));
  form.SetBounds(design.bounds.left, design.bounds.top, design.bounds.width, design.bounds.height);
  if (design.maximized) form.setWindowState(Qt::WindowMaximized);
}

void Describe(qt_platform::ImageSprite& image, const scene::SpokenText& spoken) {
  image.SetAccessibleName(FromUtf8(spoken.name));
  image.SetAccessibleDescription(FromUtf8(spoken.description));
}

qt_platform::Panel* MakePanel(scene::ControlId id, QWidget* parent) {
  auto* panel = new qt_platform::Panel(parent);
  panel->setObjectName(FromUtf8(scene::DesignOf(id).name));
  panel->setGeometry(PlaceOf(id));
  return panel;
}

// A label sized to its text takes its design place's corner; a fixed one
// its whole place, on its window's colour.
QLabel* MakeLabel(scene::ControlId id, QWidget* parent) {
  const scene::ControlDesign& design = scene::DesignOf(id);
  auto* label = new QLabel(FromUtf8(design.caption), parent);
  label->setObjectName(FromUtf8(design.name));
  label->setFont(FontOf(design.font));
  if (design.sized_to_text) {
    label->move(PlaceOf(id).topLeft());
    // adjustSize measures the caption in the current font, so it has to follow setFont.
    label->adjustSize();
  } else {
    label->setGeometry(PlaceOf(id));
    // The role only picks the colour; it is auto-fill that makes the label paint it.
    label->setBackgroundRole(QPalette::Button);
    label->setAutoFillBackground(true);
  }
  return label;
}

qt_platform::Button* MakeButton(scene::ControlId id, QWidget* parent) {
  const scene::ControlDesign& design = scene::DesignOf(id);
  auto* button = new qt_platform::Button(FromUtf8(design.caption), parent);
  button->setObjectName(FromUtf8(design.name));
  button->setFont(FontOf(design.font));
  button->setGeometry(PlaceOf(id));
  button->SetModalResult(design.modal_result);
  return button;
}

qt_platform::SpinEdit* MakeSpinEdit(scene::ControlId id, QWidget* parent) {
  auto* spin_edit = new qt_platform::SpinEdit(parent, FontOf(scene::DesignOf(id).font));
  spin_edit->setObjectName(FromUtf8(scene::DesignOf(id).name));
  spin_edit->setGeometry(PlaceOf(id));
  // Runs before the caller can set an OnChange handler, so a change of text made here is not
  // reported to it.
  scene::ApplySpinEdit1Design(*spin_edit);
  spin_edit->UpButton()->setAccessibleName(FromUtf8(scene::kUpArrowSpoken));
  spin_edit->DownButton()->setAccessibleName(FromUtf8(scene::kDownArrowSpoken));
  return spin_edit;
}

void SetTabOrder(scene::WindowId window, bool on_panel,
                 std::initializer_list<std::pair<scene::ControlId, QWidget*>> controls) {
  // A control missing from the list comes out as null, so callers should list each stop that
  // TabStops returns.
  const auto widget = [&controls](scene::ControlId id) {
    for (const auto& [control_id, control] : controls) {
      if (control_id == id) return control;
    }
    return static_cast<QWidget*>(nullptr);
  };
  const std::vector<scene::ControlId> stops = scene::TabStops(window, on_panel);
  // Links neighbours from front to back: stops A, B, C give A to B, then B to C. Starting at 1
  // leaves nothing to link for an empty or single-stop list.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(widget(stops[i - 1]), widget(stops[i]));
  }
}

}  // namespace qt_ui
