#pragma once
// The excavator's automatic gearbox: reverse, neutral and five forward gears. A shift cuts the
// wheel torque for `shiftDuration` and blocks the next automatic shift for `shiftDisableDuration`.
#include <vector>

#include "platform/reflection.h"

namespace gw {
class CarController;
}

namespace gw::drive {

class Transmission {
 public:
  static void Describe(StructReflection<Transmission>& r);
  static constexpr int kReverse = 0;
  static constexpr int kNeutral = 1;

  float toEngineRpm = 0;
  int shiftUpRpm = 2700;
  int shiftDownRpm = 1400;
  std::vector<float> gearRatios{-6, 0, 7, 5, 3.7f, 3, 2.6f};  // reverse, neutral, five forward gears
  float finalGearRatio = 3.7f;
  int gear = 0;
  float shiftDuration = 0.4f;
  float shiftTimer = 0;
  bool isShifting = false;
  float shiftDisableDuration = 0.7f;
  float disableTimer = 0;
  bool isDisabled = false;
  float fromEngineTorque = 0;  // N·m
  float toWheelTorque = 0;     // N·m

  // Each returns whether it changed gear.
  bool ShiftUp();
  bool ShiftDown();
  void Step(CarController& car, float dt);

 private:
  float Ratio() const;
  void Select(int newGear);
  void StartShift();
  void ChooseGear(CarController& car);
};

}  // namespace gw::drive
