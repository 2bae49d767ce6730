/*
 * Brings the axes into range, takes the direction from the throttle's sign and passes the switches
 * and the brake to the car. The brake is full torque or none.
 */
#include "machines/drive_inputs.h"

#include <algorithm>

#include "machines/car_controller.h"
#include "platform/input.h"

namespace gw::drive {

void Inputs::Describe(StructReflection<Inputs>& r) {
  r.field("xAxis", &Inputs::xAxis).field("yAxis", &Inputs::yAxis).field("direction", &Inputs::direction).field("BreakPress", &Inputs::BreakPress);
}

void Inputs::Step(CarController& car) {
  xAxis = std::clamp(xAxis, -1.0f, 1.0f);
  yAxis = std::clamp(yAxis, -1.0f, 1.0f);
  direction = yAxis > 0 ? 1.0f : yAxis < 0 ? -1.0f : 0.0f;
  bool q = Input::GetKey("q"), e = Input::GetKey("e");
  if (q && !qHeld_) car.awd = !car.awd;
  if (e && !eHeld_) car.abs = !car.abs;
  // Stored after the tests above: updated before them, no press would ever be seen.
  qHeld_ = q;
  eHeld_ = e;
  car.brake = BreakPress;
  car.brakeTorque = BreakPress ? car.maxBrakeTorque : 0;
}

}  // namespace gw::drive
