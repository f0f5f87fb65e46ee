#pragma once

#include <stdexcept>
#include <string>

namespace picture {

// A failure the program reports to the user; what() is the exact text shown.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace picture
