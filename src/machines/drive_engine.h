#pragma once
// The excavator's engine: its speed follows the wheels through the gearbox, its torque comes from
// a power table over engine speed, and a little free revving under load makes it sound worked.
#include <vector>

#include "machines/drive_turbine.h"

namespace gw {
class CarController;
}

namespace gw::drive {

class Engine {
 public:
  static void Describe(StructReflection<Engine>& r);
  float maxRpm = 4200;
  float currentRpm = 0;
  float minRpm = 700;
  float load = 0;  // 0..1
  bool hasTurbine = false;
  Ref<AudioSource> sound;
  Turbine turbine;
  // Power in kW at 0, 1000, 2000 … rpm.
  std::vector<float> powerArray{0, 30, 60, 80, 95, 105, 100};

  // Power at an engine speed, read between the two table entries around it; past the table's
  // last entry the last value holds.
  float Power(float rpm) const;
  void Step(CarController& car, float dt);
};

}  // namespace gw::drive
