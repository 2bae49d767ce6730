/*
 * Each step runs the turbine if there is one, derives the engine speed from `toEngineRpm` and
 * leaves the torque in `fromEngineTorque` for the gearbox. Only then does it adjust the speed for
 * shifting and load, so those changes do not touch this step's torque. The turbine sees them on
 * the next step.
 */
#include "machines/drive_engine.h"

#include <algorithm>
#include <cmath>

#include "machines/car_controller.h"

namespace gw::drive {

namespace {
constexpr float kRpmPerTableStep = 1000;
constexpr float kWattsToTorque = 9549;  // kW and rpm to N·m
}  // namespace

void Engine::Describe(StructReflection<Engine>& r) {
  r.field("maxRpm", &Engine::maxRpm)
      .field("currentRpm", &Engine::currentRpm)
      .field("minRpm", &Engine::minRpm)
      .field("load", &Engine::load)
      .field("hasTurbine", &Engine::hasTurbine)
      .field("sound", &Engine::sound)
      .field("turbine", &Engine::turbine)
      .field("powerArray", &Engine::powerArray);
}

float Engine::Power(float rpm) const {
  if (powerArray.empty()) return 0;
  float steps = std::max(rpm, 0.0f) / kRpmPerTableStep;
  size_t i = static_cast<size_t>(std::floor(steps));
  if (i + 1 >= powerArray.size()) return powerArray.back();
  // At 2500 rpm with the default table, i is 2 and f is 0.5, giving 60 + 0.5 * (80 - 60) = 70 kW.
  float f = steps - static_cast<float>(i);
  return powerArray[i] + f * (powerArray[i + 1] - powerArray[i]);
}

void Engine::Step(CarController& car, float dt) {
  Transmission& gearbox = car.transmission;
  if (hasTurbine) turbine.Step(*this, dt);
  // The inner max keeps the upper bound from falling below minRpm, which std::clamp does not
  // allow.
  currentRpm = std::clamp(std::abs(gearbox.toEngineRpm), minRpm, std::max(minRpm, maxRpm));
  float torque = Power(currentRpm) * kWattsToTorque / (currentRpm + 1);
  if (hasTurbine && turbine.maxRpm > 0) torque *= 1 + turbine.rpm / turbine.maxRpm * turbine.powerModifier;
  gearbox.fromEngineTorque = torque;
  if (gearbox.isShifting) currentRpm = minRpm;
  float yAxis = car.inputs.yAxis;
  float k = 0.2f - (car.speed - car.previousSpeed) * (1 - currentRpm / maxRpm);
  load = std::max(std::clamp(5 * k, 0.0f, 1.0f) * yAxis, 0.0f);
  // Standing still at full load adds 2000 / 2 = 1000 rpm; the 2 keeps the divisor above zero.
  if (k > 0 && car.inputs.direction != 0) currentRpm += load * 2000 / (car.speed * car.speed + 2);
  currentRpm = std::min(currentRpm, maxRpm);
}

}  // namespace gw::drive
