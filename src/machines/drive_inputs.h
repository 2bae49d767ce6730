#pragma once
// What the driver asks of the excavator this step: steering, throttle and the brake pedal,
// written by the drive buttons (GameController).
#include "platform/reflection.h"

namespace gw {
class CarController;
}

namespace gw::drive {

class Inputs {
 public:
  static void Describe(StructReflection<Inputs>& r);
  float xAxis = 0;      // steering, -1..1
  float yAxis = 0;      // throttle, -1..1
  float direction = 0;  // 1, 0 or -1
  bool BreakPress = false;

  void Step(CarController& car);

 private:
  // Q and E switch the torque split and the anti-lock brakes once per press.
  bool qHeld_ = false, eHeld_ = false;
};

}  // namespace gw::drive
