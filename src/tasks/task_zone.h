#pragma once
// A task zone: a trigger volume that watches for the player's machine, runs the black fade and
// the timed sequence that follow an arrival, and tells the gameplay controller when the level's
// job is done. What it does depends on the level, read afresh at every event.
#include "common/level_rules.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/ui/image.h"

namespace gw {

class TaskComplete : public Behaviour {
 public:
  static void Describe(Reflection<TaskComplete>& r);

  bool Loop = false;  // a fade of the black overlay is running
  bool CheckLevel = false;
  bool oneTime = false;
  Ref<GameObject> BulldozerWheel;  // level 2: the wheel that comes off
  Ref<GameObject> Blackimage;
  Ref<Image> BlackScreen;
  Color tempColor{0, 0, 0, 0};
  float num = 0;  // fade progress, the overlay's alpha
  int barrierNo = 0;
  Ref<GameObject> TempExxcavator;  // level 14: the excavator set aside while the truck drives in

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;

  Routine Some_Wait();
  Routine Some_WaitForFinishCutScene(Ref<GameObject> collObj);
  Routine ForSpwn();
  Routine Some_WaitForSpwn();

 private:
  void ArriveForWheelChange(GameObject& machine);
  void CountBarrier(GameObject& barrier, const LevelRules& rules);
  void ArriveInRelay(GameObject& machine);
  void StartBlackFade(GameObject& machine);
  void ExcavatorArrives(GameObject& excavator);
  void TruckArrives(GameObject& truck);
  void HideMarker();
  void FindOverlay();

  bool sandDropReported_ = false;  // the sand levels end once, however long the truck stays
  bool arrivalTaken_ = false;  // the wheel change and the finish film run once per level
  // The machine brought in by the last hand-over and where it appeared.
  Ref<GameObject> handedOver_;
  Vector3 spawnedAt_{0, 0, 0};
  // Level 14: each hand-over runs once, whichever of a machine's colliders arrives.
  bool excavatorArrived_ = false, truckArrived_ = false;
};

}  // namespace gw
