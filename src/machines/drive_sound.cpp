/*
 * Moves the engine source's pitch a step towards a target built from engine speed plus a small
 * random wobble, then sets the turbine whine from its spin. The current pitch is read back from
 * the source, so the easing carries over between steps. Without an engine source nothing is
 * updated, the whine included.
 */
#include "machines/drive_sound.h"

#include <algorithm>
#include <cmath>

#include "machines/car_controller.h"
#include "platform/time.h"

namespace gw::drive {

namespace {
constexpr float kMaxPitch = 10;
constexpr float kSlowMotion = 0.9f;  // below this time scale the engine sound slows with it
}  // namespace

void Sound::Describe(StructReflection<Sound>& r) {
  r.field("oldPitch", &Sound::oldPitch).field("targetPitch", &Sound::targetPitch).field("targetVolume", &Sound::targetVolume);
}

void Sound::Step(CarController& car, float dt) {
  Engine& engine = car.engine;
  AudioSource* source = engine.sound.get();
  if (!source) return;
  float rev = engine.maxRpm > 0 ? (engine.currentRpm - engine.minRpm) / engine.maxRpm : 0;
  oldPitch = source->pitch;
  // At 4200 of 4200 rpm with a 700 minimum, rev is 0.83 and the target about 2.25, give or take
  // 0.1.
  targetPitch = std::min(rev * 1.5f + 1 + std::uniform_real_distribution<float>(-0.1f, 0.1f)(wobble_), kMaxPitch);
  if (Time::timeScale < kSlowMotion) {
    targetPitch *= Time::timeScale;
    source->pitch = Lerp(oldPitch, targetPitch, 15 * dt);
  } else {
    // Rising pitch is followed faster than falling pitch.
    source->pitch = Lerp(oldPitch, targetPitch, (targetPitch > oldPitch ? 8 : 5) * dt);
  }
  targetVolume = 0.3f + 0.1f * std::abs(car.inputs.yAxis) + 0.2f * rev;
  if (engine.hasTurbine && engine.turbine.maxRpm > 0)
    if (AudioSource* whine = engine.turbine.sound.get()) {
      float spin = engine.turbine.rpm / engine.turbine.maxRpm;
      whine->volume = 0.1f * spin;
      whine->pitch = 0.1f + 0.5f * spin;
    }
}

}  // namespace gw::drive
