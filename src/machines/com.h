#pragma once
// Moves the centre of mass of the rigid body on the same object to `com` (in the body's frame),
// so a tall machine sits low and does not tip in turns.
#include "platform/behaviour.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"

namespace gw {

class COM : public Behaviour {
 public:
  static void Describe(Reflection<COM>& r);

  Vector3 com{0, 0, 0};
  Ref<Rigidbody> rb;

  void Start() override;
};

}  // namespace gw
