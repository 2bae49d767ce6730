#pragma once
// The excavator's exhaust: faster, darker and thicker as the engine revs.
#include "platform/reflection.h"
#include "platform/render/particle_system.h"

namespace gw {
class CarController;
}

namespace gw::drive {

struct Smoke {
  static void Describe(StructReflection<Smoke>& r);
  Ref<ParticleSystem> exhaust;
  void Step(const CarController& car);
};

}  // namespace gw::drive
