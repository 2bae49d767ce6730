#pragma once
// A task zone: a trigger volume that watches for the player's machine, runs the black fade and
// the timed sequence that follow an arrival, and tells the gameplay controller when the level's
// job is done. What it does depends on the level, read afresh at every event.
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

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;

  Routine Some_Wait();
};

}  // namespace gw
