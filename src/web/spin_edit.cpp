#include "spin_edit.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>

#include "browser_timer.h"

namespace web {
namespace {

// The page puts the text in the input, which reports it back as a change.
EM_JS(void, SetSpinEditText, (const char* text, std::size_t length),
      { Module['setSpinEditText'](UTF8ToString(text, length)); });

}  // namespace

SpinEdit::SpinEdit() : stage::SpinEdit(std::make_unique<BrowserTimer>(false, kRepeatDelay)) {}

void SpinEdit::SetTextUtf8(std::string_view text) {
  text_ = text;
  SetSpinEditText(text.data(), text.size());
}

}  // namespace web
