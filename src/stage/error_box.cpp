#include "stage/error_box.h"

#include <exception>

namespace stage {

// Bytes of UTF-8 past ASCII all sort above ".", as the characters they encode do.
std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void RunHandler(const std::function<void()>& handler,
                const std::function<void(const std::string& text)>& show_error_box) {
  try {
    handler();
  } catch (const std::exception& error) {
    show_error_box(ErrorBoxText(error.what()));
  } catch (...) {
    show_error_box(ErrorBoxText("Unknown error"));
  }
}

}  // namespace stage
