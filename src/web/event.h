#pragma once

#include <functional>
#include <string>

namespace web {

// The program's title, the caption of its error boxes.
inline constexpr const char* kTitle = "ORMI";

// The message as the error box shows it: a full stop appended when its last
// character sorts above ".".
std::string ErrorBoxText(std::string message);

// Runs one event's handler; an exception that escapes it is shown in an
// error box, and the page goes on with the next event.
void RunHandler(const std::function<void()>& handler);

}  // namespace web
