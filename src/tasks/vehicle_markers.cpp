/*
 * Turns the machine's physics contacts into progress through the level. A trigger contact is
 * sorted by the marker's tag: a checkpoint advances the route chain, a new finish marker ends the
 * drive through StopVehicleAndCamActivate, and a finish cube gives its notice. The wheel-change
 * sequence also calls that finish method directly, so it takes nothing from the trigger. The
 * controller, the sounds and the chain are looked up at each event and tested for null, so a
 * missing one costs only its own step.
 */
#include "tasks/vehicle_markers.h"

#include <random>

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "tasks/checkpoint_chain.h"

namespace gw {

PlayerTriggerHandling* PlayerTriggerHandling::instance = nullptr;

namespace {

// Only the first child is switched off and the object itself stays active, so the marker has to
// come first among the children.
void HideFirstChild(GameObject& go) {
  if (go.transform().childCount() > 0)
    go.transform().GetChild(0)->gameObject()->SetActive(false);
  else
    log::Debug("PlayerTriggerHandling: {} has no marker child", go.path());
}

// Seeded once, on the first call, then kept, so later picks continue one random sequence.
std::mt19937& PraiseDice() {
  static std::mt19937 dice{std::random_device{}()};
  return dice;
}

}  // namespace

void PlayerTriggerHandling::Describe(Reflection<PlayerTriggerHandling>& r) {
  r.field("finishCamScene", &PlayerTriggerHandling::finishCamScene)
      .field("driverInside", &PlayerTriggerHandling::driverInside)
      .field("oneTimeEnter", &PlayerTriggerHandling::oneTimeEnter)
      .method("StopVehicleAndCamActivate", &PlayerTriggerHandling::StopVehicleAndCamActivate);
}
GW_REGISTER_COMPONENT(PlayerTriggerHandling)

void PlayerTriggerHandling::OnEnable() { instance = this; }

void PlayerTriggerHandling::OnDestroy() {
  // A machine enabled later already owns the pointer, and removing an older one must not clear it.
  if (instance == this) instance = nullptr;
}

void PlayerTriggerHandling::OnCollisionEnter(const Collision& collision) {
  Transform* body = collision.transform();
  if (body && body->gameObject()->CompareTag(tags::kBarriers)) HideFirstChild(*body->gameObject());
}

void PlayerTriggerHandling::OnTriggerEnter(Collider* other) {
  GameObject& marker = *other->gameObject();
  const LevelRules& rules = CurrentRules();
  GameMangere* gm = GameMangere::instance;

  if (marker.CompareTag(tags::kCheckPoint)) {
    marker.SetActive(false);
    if (gm) StartRoutine(ObjectOnOff(gm->chkPointParticles, 1));
    if (GPSoundsManaging* sounds = GPSoundsManaging::instance)
      sounds->PlayShortClipsFunc(false, sounds->checkPointClip);
    if (LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance)
      chain->NextCheckPoint();
    else
      log::Debug("PlayerTriggerHandling: no checkpoint chain to advance");
  }
  if (rules.hidesFinishMarker && marker.CompareTag(tags::kFinish)) HideFirstChild(marker);
  if (marker.CompareTag(tags::kFinishNew)) {
    StopVehicleAndCamActivate();
    marker.SetActive(false);
  }
  if (marker.CompareTag(tags::kFinishCube)) {
    if (!oneTimeEnter) {
      // A null notice means the level has none; the flag is set all the same, and further cubes
      // just disappear.
      if (gm && rules.finishCubeNotice) gm->AlertNotifyFunc(rules.finishCubeNotice);
      oneTimeEnter = true;
    }
    marker.SetActive(false);
  }
}

Routine PlayerTriggerHandling::ObjectOnOff(Ref<GameObject> objectName, float timeInSecond) {
  SetShown(objectName, true, "effect");
  co_await WaitForSeconds(timeInSecond);
  SetShown(objectName, false, "effect");
}

void PlayerTriggerHandling::StopVehicleAndCamActivate() {
  GameMangere* gm = GameMangere::instance;
  if (!gm) log::Debug("PlayerTriggerHandling: no gameplay controller for the finish");

  SetShown(finishCamScene, true, "finishCamScene");
  if (gm) {
    SetShown(gm->finishPanelImg, true, "finishPanelImg");
    GameObject* panel = gm->finishPanelImg.get();
    Text* praise = panel && panel->transform().childCount() > 0
                       ? panel->transform().GetChild(0)->gameObject()->GetComponent<Text>()
                       : nullptr;
    if (praise && !gm->finishLevelStr.empty()) {
      // Both ends of the range are included, so four phrases give indices 0 to 3. The emptiness
      // test above is essential: with no phrases, the unsigned size() - 1 would wrap to a huge
      // index.
      std::uniform_int_distribution<size_t> pick(0, gm->finishLevelStr.size() - 1);
      praise->text = gm->finishLevelStr[pick(PraiseDice())];
    } else {
      log::Debug("PlayerTriggerHandling: no praise text to set");
    }
    if (keys::CurrentMode() == 1) {
      if (gm->snowParticles && finishCamScene) {
        Transform& snow = gm->snowParticles->transform();
        // Passing false keeps the local pose instead of the world one; zeroing it next puts the
        // snow exactly at the finish camera.
        snow.SetParent(&finishCamScene->transform(), false);
        snow.localPosition = vec::zero;
        snow.localRotation = kIdentity;
      } else {
        log::Debug("PlayerTriggerHandling: no snow or finish camera to move the snow under");
      }
    }
    SetShown(gm->DrvCam, false, "DrvCam");
  }
  if (Rigidbody* body = GetComponent<Rigidbody>())
    body->isKinematic = true;
  else
    log::Debug("PlayerTriggerHandling: {} has no rigid body to stop", gameObject()->path());
  // Other levels get no victory from this method: the wheel-change sequence, for one, calls
  // LevelComplete itself after the machine has been stopped here.
  if (gm) {
    // Levels won at the parking marker: the finish camera also starts the victory pause.
    if (CurrentRules().completion == Completion::DemolishThenPark) gm->StartRoutine(gm->SomeWait());
    SetShown(gm->drvCanvas, false, "drvCanvas");
  }
}

}  // namespace gw
