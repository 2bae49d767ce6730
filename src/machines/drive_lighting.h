#pragma once
// The excavator's rear lights: bright while reversing or braking.
#include "platform/reflection.h"
#include "platform/render/light.h"

namespace gw {
class CarController;
}

namespace gw::drive {

struct Lighting {
  static void Describe(StructReflection<Lighting>& r);
  Ref<Light> rearLeft, rearRight;
  void Step(const CarController& car);
};

}  // namespace gw::drive
