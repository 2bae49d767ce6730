/*
 * Makes a barrel or the worker seem to move onto the forklift by switching off the object that
 * touched it and showing one already placed there. The level's cementJob picks the route:
 * OneBarrelOnFoot works through the trigger, ThreeBarrels through solid contact, and with another
 * job both handlers return at once. Both need the gameplay controller, which supplies the messages
 * and holds the oneTimeCementTouch latch.
 */
#include "machines/fork_lift_cement_capture.h"

#include "level/gameplay_controller.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/prefs.h"
#include "common/tags.h"

namespace gw {

void ForkLiftCementCapture::Describe(Reflection<ForkLiftCementCapture>& r) {
  r.field("barrelsObject", &ForkLiftCementCapture::barrelsObject)
      .field("dummyDriver", &ForkLiftCementCapture::dummyDriver)
      .field("enterPoint", &ForkLiftCementCapture::enterPoint)
      .field("checkPointP", &ForkLiftCementCapture::checkPointP);
}

void ForkLiftCementCapture::OnTriggerEnter(Collider* other) {
  if (CurrentRules().cementJob != CementJob::OneBarrelOnFoot) return;
  GameObject& entering = *other->gameObject();
  GameMangere* gm = GameMangere::instance;
  // Tested before the tag, so whatever enters can cause the report; missing_ logs it once.
  if (!gm) return missing_.Report(*gameObject(), "gameplay controller");
  if (entering.CompareTag(tags::kCement)) {
    SetShown(gm->ForkLifterTool, true, "ForkLifterTool");
    entering.SetActive(false);
    SetShown(barrelsObject, true, "barrelsObject");
    gm->AlertNotifyFunc(" Load Barrel on Dumper Truck");
  } else if (entering.CompareTag(tags::kWalkingMan)) {
    gm->WorkingControlOff();
    entering.SetActive(false);
    SetShown(dummyDriver, true, "dummyDriver");
    SetShown(checkPointP, true, "checkPointP");
    gm->AlertNotifyFunc(" Follow Checkpoints and complete your job");
    SetShown(enterPoint, false, "enterPoint");
  }
}

void ForkLiftCementCapture::OnCollisionEnter(const Collision& collision) {
  if (CurrentRules().cementJob != CementJob::ThreeBarrels) return;
  GameObject* touched = collision.gameObject();
  if (!touched || !touched->CompareTag(tags::kCement)) return;
  GameMangere* gm = GameMangere::instance;
  if (!gm) return missing_.Report(*gameObject(), "gameplay controller");
  // One barrel at a time: the latch set below holds until LoadingCement clears it on delivery, so
  // other barrels touched meanwhile stay where they are.
  if (gm->oneTimeCementTouch) return;
  touched->SetActive(false);
  SetShown(barrelsObject, true, "barrelsObject");
  gm->AlertNotifyFunc("Load Barrel on Dumper Truck");
  gm->oneTimeCementTouch = true;
  // Index 1 is the second child, the same hint that LoadingCement::ShowForkHint switches.
  if (GameObject* hint = ChildAt(gm->OtherForkLifterTool, 1)) hint->SetActive(false);
  else missing_.Report(*gameObject(), "second child of OtherForkLifterTool");
}

}  // namespace gw

using gw::ForkLiftCementCapture;
GW_REGISTER_COMPONENT(ForkLiftCementCapture)
