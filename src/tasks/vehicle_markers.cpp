#include "tasks/vehicle_markers.h"
#include "level/set_shown.h"

#include <random>

#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "level/level_keys.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"
#include "tasks/checkpoint_chain.h"

namespace gw {

PlayerTriggerHandling* PlayerTriggerHandling::instance = nullptr;

namespace {

void HideFirstChild(GameObject& go) {
  if (go.transform().childCount() > 0)
    go.transform().GetChild(0)->gameObject()->SetActive(false);
  else
    log::Debug("PlayerTriggerHandling: {} has no marker child", go.path());
}

// Levels won at the parking marker: the finish camera also starts the victory pause.
bool EndsAtParking(int level) { return level == 20 || level == 10 || level == 17 || level == 5 || level == 16; }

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
  if (instance == this) instance = nullptr;
}

void PlayerTriggerHandling::OnCollisionEnter(const Collision& collision) {
  Transform* body = collision.transform();
  if (body && body->gameObject()->CompareTag("Barriers")) HideFirstChild(*body->gameObject());
}

void PlayerTriggerHandling::OnTriggerEnter(Collider* other) {
  GameObject& marker = *other->gameObject();
  const int level = Prefs::GetInt(keys::kPlayLevelNumber);
  GameMangere* gm = GameMangere::instance;

  if (marker.CompareTag("CheckPoint")) {
    marker.SetActive(false);
    if (gm) StartRoutine(ObjectOnOff(gm->chkPointParticles, 1));
    if (GPSoundsManaging* sounds = GPSoundsManaging::instance)
      sounds->PlayShortClipsFunc(false, sounds->checkPointClip);
    if (LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance)
      chain->NextCheckPoint();
    else
      log::Debug("PlayerTriggerHandling: no checkpoint chain to advance");
  }
  if (level != 11 && marker.CompareTag("finish")) HideFirstChild(marker);
  if (marker.CompareTag("FinishNew")) {
    StopVehicleAndCamActivate();
    marker.SetActive(false);
  }
  if (marker.CompareTag("FinishCube")) {
    if (!oneTimeEnter) {
      if (gm && level == 8) gm->AlertNotifyFunc(" Place All Stones to indicating place");
      if (gm && level == 11) gm->AlertNotifyFunc(" Place All Road Blockers to Greean Area");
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
      std::uniform_int_distribution<size_t> pick(0, gm->finishLevelStr.size() - 1);
      praise->text = gm->finishLevelStr[pick(PraiseDice())];
    } else {
      log::Debug("PlayerTriggerHandling: no praise text to set");
    }
    if (Prefs::GetInt(keys::kModeNo) == 1) {
      if (gm->snowParticles && finishCamScene) {
        Transform& snow = gm->snowParticles->transform();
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
  if (gm) {
    if (EndsAtParking(Prefs::GetInt(keys::kPlayLevelNumber))) gm->StartRoutine(gm->SomeWait());
    SetShown(gm->drvCanvas, false, "drvCanvas");
  }
}

}  // namespace gw
