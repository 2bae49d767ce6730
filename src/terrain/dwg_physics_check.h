#pragma once
// Sits on a loose piece: once its body has slept for more than 2 s it is frozen (made
// kinematic), so a heap of fallen pieces costs nothing; it thaws as soon as it wakes, or when
// something moving runs into it, so rubble never stands in a machine's way like a rock.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DWGPhysicsCheck : public Behaviour {
 public:
  static void Describe(Reflection<DWGPhysicsCheck>& r);
  static constexpr float kRestSeconds = 2;

  // Closing speed below which a touch leaves a frozen piece frozen (neighbours settling on it).
  static constexpr float kThawSpeed = 0.1f;

  float timer = 0;
  bool sleeping = false;

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool frozeIt_ = false;  // this component made the body kinematic (a standing brick starts so)
};

}  // namespace gw
