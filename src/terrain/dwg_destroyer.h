#pragma once
// Sits on a machine part with a trigger. Whenever something enters that trigger, every standing
// brick within `radius` is blasted off, outward from the part. On the excavator the blast works
// only while the arm is in use, not while the machine drives.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DWGDestroyer : public Behaviour {
 public:
  static void Describe(Reflection<DWGDestroyer>& r);

  float radius = 2;
  float force = 50;
  bool onExcavator = false;  // the part belongs to the excavator's arm

  void Start() override;
  void OnTriggerEnter(Collider* other) override;

 private:
  void Blast();
};

}  // namespace gw
