#pragma once
// The dumper bed's load trigger: in level 14 each bucket of sand the excavator pours into the bed
// counts once and grows the heap; the second load ends the level.
#include "machines/missing_parts.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DumperTruckTasks : public Behaviour {
 public:
  static void Describe(Reflection<DumperTruckTasks>& r);

  Ref<GameObject> DumperSand;
  float fillingSpeedCounter = 0;
  float counter = 0;
  bool onetime = false;
  int PocketCounter = 0;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  void DumperSandScale();
  void DumperSandFilling();
  Routine SandFilling(float value);

 private:
  MissingParts missing_;
};

}  // namespace gw
