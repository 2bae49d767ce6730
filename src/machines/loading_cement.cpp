/*
 * Prepares the truck bed once at Start from the level's loadingArea, then takes barrels through
 * its trigger. In the cement jobs a delivery removes the barrel brought in and shows a slot object
 * in its place; the last one sets TaskComplete before it calls LevelComplete. changePostion lets
 * one delivery through at a time: OnTriggerEnter sets it and OnTriggerExit clears it. In the
 * three-barrel job a delivery also clears oneTimeCementTouch, which allows ForkLiftCementCapture
 * its next pick-up.
 */
#include "machines/loading_cement.h"

#include <algorithm>

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/follow_camera.h"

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
  // At most the first three slots are switched; a shorter list is fine, and further entries stay
  // as the scene has them.
  for (size_t i = 0; i < slots.size() && i < 3; ++i) SetShown(slots[i], on);
}

void LoadingCement::Start() {
  instance = this;
  counter = 0;
  changePostion = false;
  MyAnimator = BackDoor ? BackDoor->GetComponent<Animator>() : nullptr;
  // Switching the animator off keeps it from moving the door. The cases below call this where the
  // door has no part to play.
  auto doorStill = [this] {
    if (MyAnimator) MyAnimator->SetEnabled(false);
    else missing_.Report(*gameObject(), "back door animator");
  };
  const LevelRules& rules = CurrentRules();
  switch (rules.loadingArea) {
    case LoadingArea::ForkLift:
      if (Dumper) {
        Dumper->SetTag(tags::kUntagged);
        // The controller is matched by its type name, so renaming that type would leave it running
        // without an error.
        for (auto& c : Dumper->components())
          if (c->type().name == "VehicleController") c->SetEnabled(false);
        // A kinematic body is not moved by forces or contacts, so the forklift cannot push the
        // truck away.
        if (auto* body = Dumper->GetComponent<Rigidbody>()) body->isKinematic = true;
        // The follow camera took the truck when it was spawned; the forklift is the machine here.
        GameMangere* gm = GameMangere::instance;
        if (auto* follow = gm && gm->DrvCam ? gm->DrvCam->GetComponent<FollowCamera>() : nullptr) follow->Retarget();
      }
      SetShown(BoxesPlaceParticle, true);
      // Only here does the area take deliveries; elsewhere its trigger would meet every zone
      // the truck drives through.
      if (auto* area = GetComponent<Collider>()) area->SetEnabled(true);
      if (MyAnimator) {
        // Open and Close are separate flags, so both are written to keep them from being true
        // together.
        MyAnimator->SetBool("Open", true);
        MyAnimator->SetBool("Close", false);
      } else {
        missing_.Report(*gameObject(), "back door animator");
      }
      break;
    case LoadingArea::Barrels:
      ShowSlots(BarrelsBoxPostion, true);
      doorStill();
      break;
    case LoadingArea::NoTopCollider:
      doorStill();
      SetShown(UpperCollider, false);
      break;
    case LoadingArea::DoorStill:
      doorStill();
      break;
    case LoadingArea::CargoBehind:
      doorStill();
      SetShown(backCollider, true);
      SetShown(CargoObject(rules.cargo), true);
      break;
    // The door's animator stays enabled in this case; only the slots are hidden.
    case LoadingArea::Closed:
      ShowSlots(CementBoxPostion, false);
      ShowSlots(BarrelsBoxPostion, false);
  }
}

// Unlike ShowSlots, this reports an index outside the list or an unset slot, because a delivery
// was meant to appear there.
void LoadingCement::ShowSlot(std::vector<Ref<GameObject>>& slots, int index) {
  if (index >= 0 && index < static_cast<int>(slots.size()) && slots[index])
    slots[index]->SetActive(true);
  else
    missing_.Report(*gameObject(), "cargo slot " + std::to_string(index));
}

void LoadingCement::OnTriggerEnter(Collider* other) {
  GameObject& entering = *other->gameObject();
  if (!entering.CompareTag(tags::kCement) || changePostion) return;
  CementBox = &entering;
  const CementJob job = CurrentRules().cementJob;
  GameMangere* gm = GameMangere::instance;
  // Without a cement job no controller is needed: the barrel is left as it is and only CementBox
  // and changePostion are set.
  if (job != CementJob::None) {
    if (!gm) {
      // Leaves before changePostion is set, so the next barrel to enter is tried again.
      missing_.Report(*gameObject(), "gameplay controller");
      return;
    }
  }
  if (job == CementJob::OneBarrelOnFoot) {
    SetShown(BoxesPlaceParticle, false, "BoxesPlaceParticle");
    gm->TaskComplete = true;
    gm->LevelComplete();
    ShowSlot(BarrelsBoxPostion, 0);
    Destroy(CementBox.get());
  } else if (job == CementJob::ThreeBarrels) {
    // The first barrel makes counter 1 and shows slot 0; the third makes it 3, ends the level and
    // shows slot 2. The cap keeps the slot index within 0 to 2.
    counter = std::min(counter + 1, 3);
    if (counter == 3) {
      SetShown(BoxesPlaceParticle, false, "BoxesPlaceParticle");
      gm->TaskComplete = true;
      gm->LevelComplete();
    }
    ShowSlot(BarrelsBoxPostion, counter - 1);
    CementBox->SetActive(false);
    gm->oneTimeCementTouch = false;
  }
  changePostion = true;
}

void LoadingCement::OnTriggerStay(Collider* other) {
  // Repeats while the fork is inside, so the hint is hidden again even if other code shows it in
  // the meantime.
  if (other->gameObject()->CompareTag(tags::kFork)) ShowForkHint(false);
}

void LoadingCement::OnTriggerExit(Collider* other) {
  if (other->gameObject()->CompareTag(tags::kFork)) ShowForkHint(true);
  // Whatever leaves reopens the area, barrel or not: the fork backing out is enough to allow the
  // next delivery.
  changePostion = false;
}

void LoadingCement::ShowForkHint(bool on) {
  if (CurrentRules().cementJob != CementJob::ThreeBarrels) return;
  GameMangere* gm = GameMangere::instance;
  if (GameObject* hint = gm ? ChildAt(gm->OtherForkLifterTool, 1) : nullptr) hint->SetActive(on);
  else missing_.Report(*gameObject(), "second child of OtherForkLifterTool");
}

const Ref<GameObject>& LoadingCement::CargoObject(Cargo cargo) const {
  // Static, because the function returns a reference and a local one would be gone after the
  // return.
  static const Ref<GameObject> none;
  switch (cargo) {
    case Cargo::RoadBlockers: return roadBlockers;
    case Cargo::WoodDrums: return woodDrums;
    case Cargo::Bricks: return bricksObject;
    case Cargo::None: break;
  }
  return none;
}

void LoadingCement::OnDestroy() {
  // A later truck may have taken over instance, and its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
}

}  // namespace gw

using gw::LoadingCement;
GW_REGISTER_COMPONENT(LoadingCement)
