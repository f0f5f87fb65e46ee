#pragma once

#include <functional>

namespace web {

// Runs one event's handler; an exception that escapes it is shown in the
// page's error box, and the page goes on with the next event.
void RunHandler(const std::function<void()>& handler);

}  // namespace web
