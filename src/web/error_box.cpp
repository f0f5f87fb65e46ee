/*
 * Hands an event's handler to stage::RunHandler together with a callback that shows the error text
 * in the page's own box.
 */
#include "error_box.h"

#include <emscripten/emscripten.h>

#include <string>

#include "stage/error_box.h"

namespace web {
namespace {

// Both strings are copied into JavaScript during the call, so the pointers need not outlive it.
EM_JS(void, ShowErrorBox, (const char* caption, const char* text),
      { Module['showErrorBox'](UTF8ToString(caption), UTF8ToString(text)); });

}  // namespace

void RunHandler(const std::function<void()>& handler) {
  stage::RunHandler(handler,
                    [](const std::string& text) { ShowErrorBox(stage::kTitle, text.c_str()); });
}

}  // namespace web
