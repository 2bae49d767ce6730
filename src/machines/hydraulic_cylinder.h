#pragma once
// A hydraulic ram between two parts of a machine: each frame the barrel sits at `from`, the rod
// at `to`, both along the line between them, so the ram stretches and shrinks as the joints turn.
// The barrel's and the rod's models are built along their own z axis from their origin.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class HydraulicCylinder : public Behaviour {
 public:
  static void Describe(Reflection<HydraulicCylinder>& r);
  Ref<Transform> from, to;      // the two pins
  Ref<Transform> barrel, rod;   // the moving models

  void LateUpdate() override;
};

}  // namespace gw
