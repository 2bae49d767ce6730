#pragma once
// Turns its object at a constant rate, in degrees per second of scaled time about each local axis.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class SI_Spinner : public Behaviour {
 public:
  static void Describe(Reflection<SI_Spinner>& r);

  Vector3 m_spin{0, 0, 0};

  void Start() override;
  void Update() override;

 private:
  Transform* m_transform = nullptr;
  // The angles last written and the rotation they made: read back as written, since angles
  // recovered from a rotation fold a pitch past 90 degrees into yaw and roll.
  Vector3 angles_{0, 0, 0};
  Quaternion written_{0, 0, 0, 0};
};

}  // namespace gw
