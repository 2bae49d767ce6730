#include "machines/loading_cement.h"
#include "level/set_shown.h"

#include "level/level_keys.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"

namespace gw {

LoadingCement* LoadingCement::instance = nullptr;

void LoadingCement::Describe(Reflection<LoadingCement>& r) {
  r.field("CementBoxPostion", &LoadingCement::CementBoxPostion)
      .field("BarrelsBoxPostion", &LoadingCement::BarrelsBoxPostion)
      .field("BackDoor", &LoadingCement::BackDoor)
      .field("Dumper", &LoadingCement::Dumper)
      .field("UpperCollider", &LoadingCement::UpperCollider)
      .field("BoxesPlaceParticle", &LoadingCement::BoxesPlaceParticle)
      .field("roadBlockers", &LoadingCement::roadBlockers)
      .field("backCollider", &LoadingCement::backCollider)
      .field("woodDrums", &LoadingCement::woodDrums)
      .field("bricksObject", &LoadingCement::bricksObject)
      .field("CementBox", &LoadingCement::CementBox)
      .field("changePostion", &LoadingCement::changePostion)
      .field("counter", &LoadingCement::counter);
}

void LoadingCement::ShowSlots(std::vector<Ref<GameObject>>& slots, bool on) {
  for (size_t i = 0; i < slots.size() && i < 3; ++i) SetShown(slots[i], on);
}

void LoadingCement::Start() {
  instance = this;
  counter = 0;
  changePostion = false;
  MyAnimator = BackDoor ? BackDoor->GetComponent<Animator>() : nullptr;
  auto doorStill = [this] {
    if (MyAnimator) MyAnimator->SetEnabled(false);
  };
  int level = Prefs::GetInt(keys::kPlayLevelNumber);
  switch (level) {
    case 3:
    case 19:
      if (Dumper) {
        Dumper->tag = "Untagged";
        for (auto& c : Dumper->components())
          if (c->type().name == "VehicleController") c->SetEnabled(false);
        if (auto* body = Dumper->GetComponent<Rigidbody>()) body->isKinematic = true;
      }
      SetShown(BoxesPlaceParticle, true);
      if (MyAnimator) {
        MyAnimator->SetBool("Open", true);
        MyAnimator->SetBool("Close", false);
      }
      break;
    case 1:
    case 4:
      ShowSlots(BarrelsBoxPostion, true);
      doorStill();
      break;
    case 6:
    case 14:
      doorStill();
      SetShown(UpperCollider, false);
      break;
    case 7:
    case 9:
    case 15:
      doorStill();
      break;
    case 12:
    case 13:
    case 18:
      doorStill();
      SetShown(backCollider, true);
      SetShown(level == 12 ? roadBlockers : level == 13 ? woodDrums : bricksObject, true);
      break;
    default:
      ShowSlots(CementBoxPostion, false);
      ShowSlots(BarrelsBoxPostion, false);
  }
}

void LoadingCement::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace gw

using gw::LoadingCement;
GW_REGISTER_COMPONENT(LoadingCement)
