#include "event.h"

#include <emscripten/emscripten.h>

#include <exception>

namespace web {
namespace {

EM_JS(void, ShowErrorBox, (const char* caption, const char* text),
      { Module['showErrorBox'](UTF8ToString(caption), UTF8ToString(text)); });

void ShowErrorBox(const std::string& message) {
  ShowErrorBox(kTitle, ErrorBoxText(message).c_str());
}

}  // namespace

// Bytes of UTF-8 past ASCII all sort above ".", as the characters they
// encode do.
std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("Unknown error");
  }
}

}  // namespace web
