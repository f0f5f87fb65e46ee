#include "speed_field.h"

#include "stage/int32_text.h"

namespace web {

// Text that does not parse reads as the field's lower limit, 0.
std::int32_t SpeedFieldValue(std::string_view text) {
  return stage::ParseInt32(text).value_or(0);
}

}  // namespace web
