#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace stage {

// The application's title: the caption of its error boxes and the name of its
// taskbar button.
inline constexpr char kTitle[] = "ORMI";

// A failure the program reports to the user; what() is the exact text shown.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The error box's text for a message in UTF-8: a full stop appended when its
// last character sorts above "." (every character past ASCII does).
std::string ErrorBoxText(std::string message);

// Runs one event's handler. An exception that escapes it never unwinds
// through the event loop: show_error_box gets the box's text, and the program
// goes on with the next event.
void RunHandler(const std::function<void()>& handler,
                const std::function<void(const std::string& text)>& show_error_box);

}  // namespace stage
