#pragma once
// One joystick as game code reads it: a pair of virtual axes turned into a vector. The on-screen
// stick, the desktop keys and game controllers and the script's `axis` command all write those
// axes, so whoever drives them, a component holding this sees the same vector.
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class JoystickInput : public Behaviour {
 public:
  static void Describe(Reflection<JoystickInput>& r);

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  // Right and up positive, length at most 1; (0, 0) while the stick is released or hidden.
  // Read from the axes at the call, so a physics step sees this frame's input.
  Vector2 vector() const;
};

}  // namespace gw
