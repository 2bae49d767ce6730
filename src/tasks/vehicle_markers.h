#pragma once
// On every machine the player drives: reacts to the markers it drives through (checkpoints,
// finish markers, the parking marker, finish cubes), hides the marker of a barrier it bumps, and
// ends the drive at the finish with the machine's own camera and a word of praise.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class PlayerTriggerHandling : public Behaviour {
 public:
  static void Describe(Reflection<PlayerTriggerHandling>& r);
  // The machine enabled last.
  static PlayerTriggerHandling* instance;

  Ref<GameObject> finishCamScene;
  Ref<GameObject> driverInside;  // shown and hidden by the follow camera's view switch
  bool oneTimeEnter = false;     // the finish-cube notice has been given

  void OnEnable() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;

  Routine ObjectOnOff(Ref<GameObject> objectName, float timeInSecond);
  void StopVehicleAndCamActivate();
};

}  // namespace gw
