#pragma once
// Sits on a loose piece: once its body has slept for more than 2 s it is frozen (made
// kinematic), so a heap of fallen pieces costs nothing; it thaws as soon as it wakes.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DWGPhysicsCheck : public Behaviour {
 public:
  static void Describe(Reflection<DWGPhysicsCheck>& r);
  static constexpr float kRestSeconds = 2;

  float timer = 0;
  bool sleeping = false;

  void FixedUpdate() override;
};

}  // namespace gw
