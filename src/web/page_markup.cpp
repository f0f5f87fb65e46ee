// page-markup TEMPLATE OUTPUT: writes the page with the design's windows put
// in. A native tool, run at build time: the page's controls, their places,
// sizes, captions and fonts come from the same rows as every other
// front-end's. In the template, {{design:NAME}} stands for:
//   style         the CSS of the windows' and controls' places and fonts
//   Panel1        the panel's controls
//   Form4         the about window's controls
//   Form2.caption, Form4.caption, scene.name, scene.description,
//   scene.width, scene.height
//   scene.start   the scene as start-up leaves it, which the page draws from
//                 the browser's decoding while the program loads
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "picture/bitmap.h"
#include "scene/design.h"
#include "scene/scene.h"
#include "scene/staged_scene.h"
#include "scene/window_design.h"
#include "stage/sprite.h"
#include "stage/timer.h"

namespace {

using scene::ControlDesign;
using scene::ControlKind;

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The families as the page asks for them: each with the fonts that stand in
// for it where it is not installed. "MS Sans Serif" is a Windows face, and
// Liberation Sans is not installed on Windows: asked for first, the stand-in
// spares a Linux browser a lookup of a family it never has before the first
// frame, and Windows still gets the design's face.
std::string FamilyStack(std::string_view family) {
  if (family == "Times New Roman") return "var(--serif)";
  if (family == "Monotype Corsiva") {
    return R"("Monotype Corsiva", "Z003", "Liberation Serif", serif)";
  }
  return R"("Liberation Sans", "MS Sans Serif", "DejaVu Sans", sans-serif)";
}

std::string Font(const scene::FontDesign& font, int line_height = 0) {
  std::string css;
  if (font.style == scene::FontStyle::kItalic || font.style == scene::FontStyle::kBoldItalic) {
    css += "italic ";
  }
  if (font.style == scene::FontStyle::kBold || font.style == scene::FontStyle::kBoldItalic) {
    css += "bold ";
  }
  css += std::to_string(font.height) + "px";
  if (line_height != 0) css.append("/").append(std::to_string(line_height)).append("px");
  return css + " " + FamilyStack(font.family);
}

std::string Px(int value) {
  return std::to_string(value) + "px";
}

std::string Place(const scene::Bounds& place, bool sized) {
  std::string css = "left: " + Px(place.left) + "; top: " + Px(place.top) + ";";
  if (!sized) css += " width: " + Px(place.width) + "; height: " + Px(place.height) + ";";
  return css;
}

// An element's id: the design's name, with its window's for the about window.
std::string IdOf(const ControlDesign& control) {
  std::string id(control.name);
  return control.window == scene::WindowId::Form4 ? "Form4" + id : id;
}

std::string Style() {
  std::ostringstream css;
  css << "body { font: " << Font(scene::kForm2Design.font) << "; }\n";
  css << "#Form4 { " << Place(scene::kForm4Design.bounds, false)
      << " font: " << Font(scene::kForm4Design.font) << "; }\n";
  for (const ControlDesign& control : scene::kControlDesign) {
    css << "#" << IdOf(control) << " { " << Place(control.place, control.sized_to_text);
    if (!control.font.family.empty()) {
      css << " font: " << Font(control.font, control.sized_to_text ? control.place.height : 0)
          << ";";
    }
    css << " }\n";
  }
  return css.str();
}

// The speed field's range as a screen reader tells it: equal limits mean
// the whole 32-bit range.
std::string SpinEditMarkup(const ControlDesign& control) {
  const scene::SpinEditDesign& design = scene::kSpinEdit1Design;
  const bool limited = design.min_value != design.max_value;
  const std::string id = IdOf(control);
  const std::string value = std::to_string(design.value);
  std::ostringstream html;
  html << "<div id=\"" << id << "\">\n"
       << "  <input id=\"" << id << "Edit\" type=\"text\" role=\"spinbutton\" inputmode=\"numeric\""
       << " autocomplete=\"off\" readonly value=\"" << value << "\" aria-valuenow=\"" << value
       << "\" aria-valuemin=\"" << (limited ? design.min_value : INT32_MIN) << "\" aria-valuemax=\""
       << (limited ? design.max_value : INT32_MAX) << "\">\n";
  // The arrows are drawn by the page's style, not written: a glyph would be
  // one more size of a face to load before the first frame.
  for (const auto& [suffix, spoken] :
       {std::pair{"Up", scene::kUpArrowSpoken}, {"Down", scene::kDownArrowSpoken}}) {
    html << "  <button id=\"" << id << suffix << "\" type=\"button\" tabindex=\"-1\" aria-label=\""
         << Escaped(spoken) << "\" aria-controls=\"" << id << "Edit\"></button>\n";
  }
  html << "</div>\n";
  return html.str();
}

std::string ControlMarkup(const ControlDesign& control, const std::string& labelled) {
  const std::string id = IdOf(control);
  const std::string caption = Escaped(control.caption);
  switch (control.kind) {
    case ControlKind::kLabel:
      if (labelled.empty()) return "<p id=\"" + id + "\">" + caption + "</p>\n";
      return "<label id=\"" + id + "\" for=\"" + labelled + "\">" + caption + "</label>\n";
    case ControlKind::kButton:
      // A button with a modal result closes its dialog with that result.
      if (control.modal_result != 0) {
        return "<form method=\"dialog\"><button id=\"" + id + "\" value=\"" +
               std::to_string(control.modal_result) + "\">" + caption + "</button></form>\n";
      }
      return "<button id=\"" + id + "\" type=\"button\">" + caption + "</button>\n";
    case ControlKind::kSpinEdit:
      return SpinEditMarkup(control);
    case ControlKind::kImage: {
      const scene::SpokenText& spoken = scene::kAboutPictureSpoken;
      return "<canvas id=\"" + id + "\" width=\"" + std::to_string(control.place.width) +
             "\" height=\"" + std::to_string(control.place.height) +
             "\" role=\"img\" aria-label=\"" + Escaped(spoken.name) + "\" title=\"" +
             Escaped(spoken.description) + "\"></canvas>\n";
    }
    case ControlKind::kPanel:
      break;
  }
  return {};
}

// One parent's controls: those that take no focus first, then the tab stops
// in their tab order, which the page's focus follows. A label names the
// parent's spin edit.
std::string ChildrenMarkup(scene::WindowId window, bool on_panel) {
  std::string labelled;
  std::vector<const ControlDesign*> ordered;
  for (const ControlDesign& control : scene::kControlDesign) {
    if (control.window != window || control.on_panel != on_panel) continue;
    if (control.kind == ControlKind::kPanel) continue;
    if (control.kind == ControlKind::kSpinEdit) labelled = IdOf(control) + "Edit";
    if (control.tab_order == scene::kNoTabStop) ordered.push_back(&control);
  }
  for (const scene::ControlId id : scene::TabStops(window, on_panel)) {
    ordered.push_back(&scene::DesignOf(id));
  }
  std::string html;
  for (const ControlDesign* control : ordered) html += ControlMarkup(*control, labelled);
  return html;
}

// The scene's start-up run on sprites and timers that draw nothing and wait for
// nothing, every picture a pixel: what it leaves shown, where.
class StartStage final : public stage::Stage {
 public:
  picture::Bitmap LoadPicture(const std::string&) override {
    return {1, 1, picture::PixelBuffer(1)};
  }

 private:
  void Invalidate(const stage::Rect&) override {}
};

class StartSprite final : public stage::Sprite {
 public:
  using stage::Sprite::Sprite;

 private:
  void KeepPicture(picture::Bitmap) override {}
};

class StartTimer final : public stage::Timer {
 public:
  StartTimer(bool enabled, std::uint32_t interval) {
    SetInterval(interval);
    SetEnabled(enabled);
  }

 private:
  void StartTicking(std::uint32_t) override {}
  void StopTicking() override {}
};

// As a script's array: each sprite start-up leaves shown with a picture,
// bottom first, as [file, left, top, width, height]; the picture is drawn at
// natural size from the sprite's corner, clipped to its size.
std::string StartScene() {
  StartStage stage;
  scene::StagedScene<StartSprite, StartTimer> staged(stage);
  staged.Scene().FormCreate();
  std::string shown = "[";
  for (const stage::Sprite* sprite : stage.Sprites()) {
    if (sprite->DrawnRect().Empty()) continue;
    const auto load = std::find_if(scene::kPictureLoads.begin(), scene::kPictureLoads.end(),
                                   [&](const scene::PictureLoad& each) {
                                     return scene::DesignOf(each.sprite).name == sprite->Name();
                                   });
    if (load == scene::kPictureLoads.end()) continue;
    if (shown.size() > 1) shown += ", ";
    shown += "[\"" + std::string(load->file) + "\", " + std::to_string(sprite->Left()) + ", " +
             std::to_string(sprite->Top()) + ", " + std::to_string(sprite->Width()) + ", " +
             std::to_string(sprite->Height()) + "]";
  }
  return shown + "]";
}

std::map<std::string, std::string> Substitutions() {
  const scene::SpriteDesign& oak = scene::DesignOf(scene::SpriteId::Image5);
  return {
      {"style", Style()},
      {"Panel1", ChildrenMarkup(scene::WindowId::Form2, true)},
      {"Form4", ChildrenMarkup(scene::WindowId::Form4, false)},
      {"Form2.caption", Escaped(scene::kForm2Design.caption)},
      {"Form4.caption", Escaped(scene::kForm4Design.caption)},
      {"scene.name", Escaped(scene::kSceneSpoken.name)},
      {"scene.description", Escaped(scene::kSceneSpoken.description)},
      {"scene.width", std::to_string(oak.width)},
      {"scene.height", std::to_string(oak.height)},
      {"scene.start", StartScene()},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: page-markup TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "page-markup: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string page = text.str();
  const std::map<std::string, std::string> substitutions = Substitutions();
  constexpr std::string_view kOpen = "{{design:";
  for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
    const std::size_t end = page.find("}}", at);
    const auto found = substitutions.find(page.substr(at + kOpen.size(), end - at - kOpen.size()));
    if (end == std::string::npos || found == substitutions.end()) {
      std::cerr << "page-markup: " << argv[1] << " names no design part at " << at << "\n";
      return 1;
    }
    page.replace(at, end + 2 - at, found->second);
    at += found->second.size();
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  if (!out) {
    std::cerr << "page-markup: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
