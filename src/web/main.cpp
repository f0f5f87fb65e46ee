// The page's entry points: page.js hands over each picture as it arrives,
// calls Start, and binds each control to its handler here, as the desktop's
// main window binds its own.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "canvas.h"
#include "error_box.h"
#include "fetched_pictures.h"
#include "main_page.h"
#include "picture/bmp_decoder.h"
#include "picture/resources.h"
#include "scene/design.h"
#include "stage/spin_edit.h"

namespace {

// The pictures fetched before Start reads them, and the scene's blank canvas.
web::FetchedPictures Pictures;
web::CanvasPixels BlankScene;
// The program's one main window, from Start until Button3Click ends the run.
std::unique_ptr<web::MainPage> Form2;

// Runs a handler of the main window's while it lives: an event that the
// browser delivers after "ВЫХОД" finds no window and does nothing.
template <typename Handler>
void RunOnForm2(Handler handler) {
  if (Form2) web::RunHandler([&handler] { handler(*Form2); });
}

EM_JS(void, ProgramEnded, (), { Module['programEnded'](); });

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t PictureFileCount() {
  return scene::kPictureFiles.size();
}

// String literals, so each view ends in a NUL.
EMSCRIPTEN_KEEPALIVE const char* PictureFile(std::size_t index) {
  return scene::kPictureFiles.at(index).data();
}

// The bytes of picture file `index`, which page.js put on the heap and frees.
EMSCRIPTEN_KEEPALIVE void PictureArrived(std::size_t index, const std::byte* bytes,
                                         std::size_t length) {
  Pictures.Arrive(index, {bytes, length});
}

// What Start would spend longest on, made in a task before it.
EMSCRIPTEN_KEEPALIVE void PrepareStart() {
  BlankScene = web::MainPage::BlankScene();
}

// The window is shown by the next animation frame, in a task of its own.
// Where the page has drawn the scene as start-up leaves it, from the same
// files, and start-up went so, the canvas shows it already: nothing is drawn
// again until it changes.
EMSCRIPTEN_KEEPALIVE void Start(bool scene_drawn) {
  Form2 = std::make_unique<web::MainPage>(Pictures, std::move(BlankScene));
  bool started = false;
  web::RunHandler([&started] {
    Form2->Scene().FormCreate();
    started = true;
  });
  if (scene_drawn && started) Form2->SceneCanvas().TakeAsShown();
  Pictures.Clear();
}

// The about window's picture: drawn at natural size into its 115 x 91 canvas,
// which clips it. The window is closed until the scene is shown, so page.js
// draws it after that.
EMSCRIPTEN_KEEPALIVE void DrawAboutPicture() {
  web::RunHandler([] {
    picture::Bitmap about = picture::DecodeBmp(resources::AboutPicture());
    const int width = about.width;
    const int height = about.height;
    web::PutPixels("Form4Image1", web::ToCanvasPixels(std::move(about)), width, height,
                   {0, 0, width, height});
  });
}

EMSCRIPTEN_KEEPALIVE void Button1Click() {
  RunOnForm2([](web::MainPage& form) { form.Scene().Button1Click(); });
}

EMSCRIPTEN_KEEPALIVE void Button2Click() {
  RunOnForm2([](web::MainPage& form) { form.Scene().Button2Click(); });
}

// The speed field's events, which page.js forwards as they come. Its text
// comes as UTF-8 that page.js put on the heap, of any length.
EMSCRIPTEN_KEEPALIVE std::int32_t SpinEdit1Changed(const char* text, std::size_t length) {
  std::int32_t value = 0;
  RunOnForm2([&](web::MainPage& form) {
    form.SpinEdit1().SetFieldText({text, length});
    value = form.SpinEdit1().Value();
    form.Scene().SpinEdit1Change(value);
  });
  return value;
}

EMSCRIPTEN_KEEPALIVE bool SpinEdit1TakesTyped(char32_t c, char32_t decimal_separator) {
  return stage::SpinEdit::TakesTyped(c, decimal_separator);
}

// In bytes of the UTF-8 text given.
EMSCRIPTEN_KEEPALIVE std::size_t SpinEdit1PastedLength(const char* text, std::size_t length) {
  return stage::SpinEdit::PastedText(std::string_view(text, length)).size();
}

// The speed field's arrows and keys, one entry for them all: what happened,
// and to which arrow (+1 up, -1 down) or whether the pointer is on it.
enum class SpinEdit1Event {
  kArrowPressed,
  kArrowPressedOther,
  kPointerOnArrow,
  kArrowReleased,
  kArrowActivated,
  kStepKey
};

EMSCRIPTEN_KEEPALIVE void SpinEdit1Input(SpinEdit1Event event, int argument) {
  RunOnForm2([event, argument](web::MainPage& form) {
    stage::SpinEdit& field = form.SpinEdit1();
    switch (event) {
      case SpinEdit1Event::kArrowPressed:
        field.ArrowPressed(argument, stage::PointerButton::kPrimary);
        break;
      case SpinEdit1Event::kArrowPressedOther:
        field.ArrowPressed(argument, stage::PointerButton::kOther);
        break;
      case SpinEdit1Event::kPointerOnArrow:
        field.PointerOnArrow(argument != 0);
        break;
      case SpinEdit1Event::kArrowReleased:
        field.ArrowReleased();
        break;
      case SpinEdit1Event::kArrowActivated:
        field.ArrowActivated(argument);
        break;
      case SpinEdit1Event::kStepKey:
        field.StepKey(argument);
        break;
    }
  });
}

// Ends the program as a page can: what the scene shows last stays on the
// canvas, every timer stops with the window that owns it.
EMSCRIPTEN_KEEPALIVE void Button3Click() {
  if (!Form2) return;
  Form2->SceneCanvas().Paint();
  Form2.reset();
  ProgramEnded();
}

}  // extern "C"
