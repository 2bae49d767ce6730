#pragma once
// The excavator engine's voice: pitch follows the engine speed, slurred by the time scale.
#include <random>

#include "platform/reflection.h"

namespace gw {
class CarController;
}

namespace gw::drive {

class Sound {
 public:
  static void Describe(StructReflection<Sound>& r);
  float oldPitch = 0;
  float targetPitch = 0;
  float targetVolume = 0;

  void Step(CarController& car, float dt);

 private:
  std::minstd_rand wobble_{7};  // fixed seed: a headless run repeats exactly
};

}  // namespace gw::drive
