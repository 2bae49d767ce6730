#include "platform/vehicle/joystick_input.h"

#include "platform/input.h"

namespace gw {

void JoystickInput::Describe(Reflection<JoystickInput>& r) {
  r.field("horizontalAxis", &JoystickInput::horizontalAxis).field("verticalAxis", &JoystickInput::verticalAxis);
}
GW_REGISTER_COMPONENT(JoystickInput)

Vector2 JoystickInput::vector() const {
  // A hidden stick has no finger on it, whatever the keys still hold.
  if (!isActiveAndEnabled()) return {0, 0};
  Vector2 v{Input::GetAxis(horizontalAxis), Input::GetAxis(verticalAxis)};
  // Keys pressed together give a full-length diagonal, not a longer one.
  float length = glm::length(v);
  if (length > 1.0f) v /= length;
  return v;
}

}  // namespace gw
