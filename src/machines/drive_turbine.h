#pragma once
// The excavator engine's optional turbocharger: spins up with the engine and adds power.
#include "platform/audio/audio_source.h"
#include "platform/reflection.h"

namespace gw::drive {

class Engine;

struct Turbine {
  static void Describe(StructReflection<Turbine>& r);
  float rpm = 0;
  float spinupSpeedMod = 0.5f;
  float maxRpm = 100000;
  float startRpm = 0;        // engine rpm above which it spins
  float powerModifier = 0.3f;  // extra power share at full spin
  Ref<AudioSource> sound;

  void Step(const Engine& engine, float dt);
};

}  // namespace gw::drive
