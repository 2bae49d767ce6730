/*
 * Eases the turbine towards the engine's share of its top speed, and drops it to 0 at once when
 * the engine is at or below `startRpm`. At 2100 of 4200 engine rpm the target is 50000 by default;
 * from rest, a 0.02 s step reaches 500.
 */
#include "machines/drive_turbine.h"

#include <algorithm>

#include "machines/drive_engine.h"
#include "platform/math.h"

namespace gw::drive {

void Turbine::Describe(StructReflection<Turbine>& r) {
  r.field("rpm", &Turbine::rpm)
      .field("spinupSpeedMod", &Turbine::spinupSpeedMod)
      .field("maxRpm", &Turbine::maxRpm)
      .field("startRpm", &Turbine::startRpm)
      .field("powerModifier", &Turbine::powerModifier)
      .field("sound", &Turbine::sound);
}

void Turbine::Step(const Engine& engine, float dt) {
  if (engine.currentRpm > startRpm && engine.maxRpm > 0)
    rpm = std::min(Lerp(rpm, engine.currentRpm * maxRpm / engine.maxRpm, dt * spinupSpeedMod), maxRpm);
  else
    rpm = 0;
}

}  // namespace gw::drive
