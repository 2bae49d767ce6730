/*
 * Scales the exhaust with q, the engine's share of its top speed: at q 0.5 the start speed is 3,
 * the emission rate 12.5 and the grey about 0.43.
 */
#include "machines/drive_smoke.h"

#include "machines/car_controller.h"

namespace gw::drive {

void Smoke::Describe(StructReflection<Smoke>& r) { r.field("exhaust", &Smoke::exhaust); }

void Smoke::Step(const CarController& car) {
  ParticleSystem* fx = exhaust.get();
  if (!fx || car.engine.maxRpm <= 0) return;
  float q = car.engine.currentRpm / car.engine.maxRpm;
  fx->startSpeed = 4 * q + 1;
  float g = 0.6f - q / 3;
  fx->startColor = Color(g, g, g, 1 - g);
  fx->emissionRate = 25 * q;
}

}  // namespace gw::drive
