/*
 * Links wheels and engine: the mean speed of the driven axles becomes `toEngineRpm`, and
 * `fromEngineTorque` becomes `toWheelTorque`, both through the current ratio. Step then advances
 * the shift timers and picks a gear last, so a new gear acts on speed and torque from the next
 * step on. ShiftUp and ShiftDown respect a running shift and the block, and their callers start
 * the cut; Select overrides both and starts it itself.
 */
#include "machines/drive_transmission.h"

#include <cmath>

#include "machines/car_controller.h"

namespace gw::drive {

namespace {
constexpr float kRpmToSurfaceSpeed = 0.10472f;  // 2π / 60: rpm · radius to m/s
constexpr float kLowestShiftUpSpeed = 4;        // m/s
constexpr float kIdleCouplingRpm = 400;         // below it, with no throttle, drop to neutral
constexpr int kLowestShiftDownGear = 3;         // shifting down never leaves the forward gears
}  // namespace

void Transmission::Describe(StructReflection<Transmission>& r) {
  r.field("toEngineRpm", &Transmission::toEngineRpm)
      .field("shiftUpRpm", &Transmission::shiftUpRpm)
      .field("shiftDownRpm", &Transmission::shiftDownRpm)
      .field("gearRatios", &Transmission::gearRatios)
      .field("finalGearRatio", &Transmission::finalGearRatio)
      .field("gear", &Transmission::gear)
      .field("shiftDuration", &Transmission::shiftDuration)
      .field("shiftTimer", &Transmission::shiftTimer)
      .field("isShifting", &Transmission::isShifting)
      .field("shiftDisableDuration", &Transmission::shiftDisableDuration)
      .field("disableTimer", &Transmission::disableTimer)
      .field("isDisabled", &Transmission::isDisabled)
      .field("fromEngineTorque", &Transmission::fromEngineTorque)
      .field("toWheelTorque", &Transmission::toWheelTorque);
}

float Transmission::Ratio() const {
  // Neutral's ratio is 0, and a gear outside the table acts like it.
  return gear >= 0 && gear < static_cast<int>(gearRatios.size()) ? gearRatios[gear] : 0;
}

bool Transmission::ShiftUp() {
  if (isShifting || isDisabled || gear >= static_cast<int>(gearRatios.size()) - 1) return false;
  ++gear;
  return true;
}

bool Transmission::ShiftDown() {
  // Gear 3 may drop to 2, the lowest forward gear; from 2 the shift is refused.
  if (isShifting || isDisabled || gear < kLowestShiftDownGear) return false;
  --gear;
  return true;
}

void Transmission::Select(int newGear) {
  gear = newGear;
  StartShift();
}

// Each shift gets its whole torque cut and its whole block, also right after another one.
void Transmission::StartShift() {
  isShifting = true;
  shiftTimer = 0;
  disableTimer = 0;
}

void Transmission::Step(CarController& car, float dt) {
  // With no driven axle nothing turns the engine from the wheels.
  float drivenRpm = 0;
  for (const AxleInfo& axle : car.axleInfos)
    if (axle.motor) drivenRpm += axle.axleRpm;
  float meanRpm = car.motorAxleCount > 0 ? drivenRpm / static_cast<float>(car.motorAxleCount) : 0;
  // 100 wheel rpm in gear 2 gives 100 * 7 * 3.7 = 2590. Rolling backwards in reverse, wheel speed
  // and ratio are both negative, so the result is positive again.
  toEngineRpm = meanRpm * Ratio() * finalGearRatio;

  if (isShifting || (gear == kReverse && std::abs(toEngineRpm) > car.engine.maxRpm))
    toWheelTorque = 0;
  else
    toWheelTorque = fromEngineTorque * finalGearRatio * Ratio();

  if (isShifting) {
    shiftTimer += dt;
    // Both timers start from zero with the shift, so at the defaults the block outlasts the 0.4 s
    // cut by about 0.3 s.
    isDisabled = true;
    if (shiftTimer > shiftDuration) isShifting = false;
  } else {
    shiftTimer = 0;
  }
  if (isDisabled) {
    disableTimer += dt;
    if (disableTimer > shiftDisableDuration) isDisabled = false;
  } else {
    disableTimer = 0;
  }
  ChooseGear(car);
}

// A refused shift leaves a running shift alone: only a shift that happened starts the cut.
void Transmission::ChooseGear(CarController& car) {
  float d = car.inputs.direction, v = car.velocity, s = car.speed;
  if (d == 0 && v < 0) {
    Select(kReverse);
  } else if (gear == kReverse) {
    // From reverse this only reaches neutral; the first forward gear needs a second shift, once
    // the block has run out.
    if (d > 0 && ShiftUp()) StartShift();
  } else if (gear == kNeutral) {
    if (d > 0 && ShiftUp()) StartShift();
    if (d < 0) isShifting = false;
  } else if (d < 0 && v < 0.4f) {
    Select(kReverse);
  } else if (d >= 0) {
    float r = 0;
    if (!car.axleInfos.empty() && car.axleInfos.front().leftWheel.collider)
      r = car.axleInfos.front().leftWheel.collider->radius;
    float perRpm = Ratio() != 0 && finalGearRatio != 0 ? r * kRpmToSurfaceSpeed / finalGearRatio / Ratio() : 0;
    float lift = 1 + car.engine.load / 10;
    // With a radius of 0.5 m, say, gear 2 shifts up at about 5.5 m/s unloaded and 6.0 at full
    // load, while gear 3 shifts down at about 4.0 unloaded. The gap keeps the box from hopping
    // between two gears.
    float upSpeed = shiftUpRpm * lift * perRpm;
    float downSpeed = shiftDownRpm * lift * perRpm;
    if (s > upSpeed && s > kLowestShiftUpSpeed) {
      if (ShiftUp()) StartShift();
    } else if (s < downSpeed) {
      if (ShiftDown()) StartShift();
    }
  }
  if (gear != kNeutral && toEngineRpm < kIdleCouplingRpm && d == 0) Select(kNeutral);
  if (gear == kNeutral && d < 0 && v < 1) Select(kReverse);
}

}  // namespace gw::drive
