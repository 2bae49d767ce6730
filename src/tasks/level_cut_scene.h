#pragma once
// One level's cut-scene cast: the two speakers' animators, where the driver stands for his line,
// and the cameras (opening shot, first speaker, driver). Registers itself when the level's
// cut-scene object is switched on.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class LevelWiseCutSceneManager : public Behaviour {
 public:
  static void Describe(Reflection<LevelWiseCutSceneManager>& r);
  static LevelWiseCutSceneManager* instance;

  Ref<Animator> manTalkingAnim;     // bool "meeting" while he talks
  Ref<Animator> driverTalkingAnim;  // bool "driverTalk" while he talks
  Ref<Transform> driverCurrentPos;
  // 0 the opening shot, 1 the first speaker, 2 the driver.
  std::vector<Ref<GameObject>> camerasManagment;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gw
