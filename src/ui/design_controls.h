#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/image_control.h"
#include "platform/panel.h"
#include "platform/spin_edit.h"
#include "scene/window_design.h"

class QLabel;

// The design's windows on Qt: each window and control made from its row.
namespace ui {

QString FromUtf8(std::string_view text);
QFont FontOf(const scene::FontDesign& font);
QRect PlaceOf(scene::ControlId id);

// Caption, font and bounds; the window opens maximized if the design says so.
void ApplyDesign(platform::Form& form, const scene::WindowDesign& design);
void Describe(platform::ImageControl& image, const scene::SpokenText& spoken);

platform::Panel* MakePanel(scene::ControlId id, QWidget* parent);
QLabel* MakeLabel(scene::ControlId id, QWidget* parent);
platform::Button* MakeButton(scene::ControlId id, QWidget* parent);
platform::SpinEdit* MakeSpinEdit(scene::ControlId id, QWidget* parent);

// Chains the focus through a parent's tab stops in their design order.
void SetTabOrder(scene::WindowId window, bool on_panel,
                 std::initializer_list<std::pair<scene::ControlId, QWidget*>> controls);

}  // namespace ui
