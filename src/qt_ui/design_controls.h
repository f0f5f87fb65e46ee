#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "qt_platform/button.h"
#include "qt_platform/form.h"
#include "qt_platform/image_sprite.h"
#include "qt_platform/panel.h"
#include "qt_platform/spin_edit.h"
#include "scene/window_design.h"

class QLabel;

// The design's windows on Qt: each window and control made from its row.
namespace qt_ui {

QString FromUtf8(std::string_view text);
QFont FontOf(const scene::FontDesign& font);
QRect PlaceOf(scene::ControlId id);

// Caption, font and bounds; the window opens maximized if the design says so.
void ApplyDesign(qt_platform::Form& form, const scene::WindowDesign& design);
void Describe(qt_platform::ImageSprite& image, const scene::SpokenText& spoken);

qt_platform::Panel* MakePanel(scene::ControlId id, QWidget* parent);
QLabel* MakeLabel(scene::ControlId id, QWidget* parent);
qt_platform::Button* MakeButton(scene::ControlId id, QWidget* parent);
qt_platform::SpinEdit* MakeSpinEdit(scene::ControlId id, QWidget* parent);

// Chains the focus through a parent's tab stops in their design order.
void SetTabOrder(scene::WindowId window, bool on_panel,
                 std::initializer_list<std::pair<scene::ControlId, QWidget*>> controls);

}  // namespace qt_ui
