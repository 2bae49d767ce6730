/*
 * Sets both rear lights to 8 in reverse or under braking and to 4 otherwise. If either light is
 * missing, the other is left unchanged too.
 */
#include "machines/drive_lighting.h"

#include "machines/car_controller.h"

namespace gw::drive {

void Lighting::Describe(StructReflection<Lighting>& r) {
  r.field("rearLeft", &Lighting::rearLeft).field("rearRight", &Lighting::rearRight);
}

void Lighting::Step(const CarController& car) {
  Light* left = rearLeft.get();
  Light* right = rearRight.get();
  if (!left || !right) return;
  float intensity = car.transmission.gear == Transmission::kReverse || car.brake ? 8.0f : 4.0f;
  left->intensity = intensity;
  right->intensity = intensity;
}

}  // namespace gw::drive
