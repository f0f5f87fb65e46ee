#pragma once

#include <functional>
#include <string>

#include "picture/error.h"

namespace stage {

// The application's title: the caption of its error boxes and the name of its
// taskbar button.
inline constexpr char kTitle[] = "ORMI";

// The decoder's failures and the stage's are one kind: what() is the exact
// text the error box shows.
using Error = picture::Error;

// The error box's text for a message in UTF-8: a full stop appended when its
// last character sorts above "." (every character past ASCII does).
std::string ErrorBoxText(std::string message);

// Runs one event's handler. An exception that escapes it never unwinds
// through the event loop: show_error_box gets the box's text, and the program
// goes on with the next event.
void RunHandler(const std::function<void()>& handler,
                const std::function<void(const std::string& text)>& show_error_box);

}  // namespace stage
