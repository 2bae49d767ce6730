#pragma once
// The dumper truck's loading area: sets the bed up for the level (which cargo rides on it,
// whether the back door moves) and, in the cement levels, takes the delivered barrels and ends
// the level with the last one.
#include <vector>

#include "common/level_rules.h"
#include "machines/missing_parts.h"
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
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnDestroy() override;

 private:
  void ShowSlots(std::vector<Ref<GameObject>>& slots, bool on);
  void ShowSlot(std::vector<Ref<GameObject>>& slots, int index);
  // Level 19: the panel's pick-up hint is hidden while the fork is over the bed.
  void ShowForkHint(bool on);

  const Ref<GameObject>& CargoObject(Cargo cargo) const;

  MissingParts missing_;
};

}  // namespace gw
