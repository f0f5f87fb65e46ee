/*
 * Turns design rows into a configured speed field and into one parent's focusable controls in tab
 * order.
 */
#include "scene/window_design.h"

#include <algorithm>

namespace scene {

void ApplySpinEdit1Design(stage::SpinEdit& field) {
  // The limits go in first because SetValue clamps to those already in force.
  field.SetMinValue(kSpinEdit1Design.min_value);
  field.SetMaxValue(kSpinEdit1Design.max_value);
  field.SetIncrement(kSpinEdit1Design.increment);
  field.SetValue(kSpinEdit1Design.value);
}

std::vector<ControlId> TabStops(WindowId window, bool on_panel) {
  std::vector<const ControlDesign*> stops;
  for (const ControlDesign& control : kControlDesign) {
    if (control.window == window && control.on_panel == on_panel &&
        control.tab_order != kNoTabStop) {
      stops.push_back(&control);
    }
  }
  // Rows come in making order, which need not be tab order.
  std::sort(stops.begin(), stops.end(), [](const ControlDesign* a, const ControlDesign* b) {
    return a->tab_order < b->tab_order;
  });
  std::vector<ControlId> ids;
  for (const ControlDesign* control : stops) ids.push_back(control->id);
  return ids;
}

}  // namespace scene
