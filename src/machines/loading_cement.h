#pragma once
// The dumper truck's loading area: sets the bed up for the level (which cargo rides on it,
// whether the back door moves) and, in the cement levels, takes the delivered barrels.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class LoadingCement : public Behaviour {
 public:
  static void Describe(Reflection<LoadingCement>& r);
  static LoadingCement* instance;

  std::vector<Ref<GameObject>> CementBoxPostion;
  std::vector<Ref<GameObject>> BarrelsBoxPostion;
  Ref<GameObject> BackDoor, Dumper, UpperCollider, BoxesPlaceParticle, roadBlockers, backCollider, woodDrums,
      bricksObject, CementBox;
  bool changePostion = false;
  int counter = 0;
  Ref<Animator> MyAnimator;

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowSlots(std::vector<Ref<GameObject>>& slots, bool on);
};

}  // namespace gw
