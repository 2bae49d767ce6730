#include "tasks/task_zone.h"
#include "level/set_shown.h"

#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "level/level_keys.h"
#include "level/level_setup.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "tasks/vehicle_markers.h"

namespace gw {

namespace {

int CurrentLevel() { return Prefs::GetInt(keys::kPlayLevelNumber); }

// Levels whose zone ends the level as soon as the machine arrives.
bool EndsOnArrival(int level) { return level == 1 || level == 4 || level == 12 || level == 13 || level == 18; }

// How dark the overlay gets before it goes off; 0 where the level has no fade.
float FadeLimit(int level) {
  if (level == 2) return 1.0f;
  if (level == 6 || level == 9 || level == 14) return 0.4f;
  return 0.0f;
}

void PlaceAt(const Ref<GameObject>& go, const Ref<GameObject>& place, const char* what) {
  if (!go || !place) {
    log::Debug("TaskComplete: cannot move {}", what);
    return;
  }
  go->transform().SetPosition(place->transform().position());
  go->transform().SetRotation(place->transform().rotation());
}

}  // namespace

void TaskComplete::Describe(Reflection<TaskComplete>& r) {
  r.field("Loop", &TaskComplete::Loop)
      .field("CheckLevel", &TaskComplete::CheckLevel)
      .field("oneTime", &TaskComplete::oneTime)
      .field("BulldozerWheel", &TaskComplete::BulldozerWheel)
      .field("Blackimage", &TaskComplete::Blackimage)
      .field("BlackScreen", &TaskComplete::BlackScreen)
      .field("tempColor", &TaskComplete::tempColor)
      .field("num", &TaskComplete::num)
      .field("barrierNo", &TaskComplete::barrierNo)
      .method("Some_Wait", &TaskComplete::Some_Wait);
}
GW_REGISTER_COMPONENT(TaskComplete)

void TaskComplete::Start() {
  barrierNo = 0;
  num = 0;
  Loop = false;
  CheckLevel = false;
  oneTime = false;
  Blackimage = GameObject::FindWithTag("Blackimage");
  BlackScreen = Blackimage ? Blackimage->GetComponent<Image>() : nullptr;
  if (!BlackScreen) log::Debug("TaskComplete: no black overlay image tagged \"Blackimage\"");
  if (CurrentLevel() == 2) BulldozerWheel = GameObject::FindWithTag("wheel_bL");
}

void TaskComplete::Update() {
  if (!Loop) return;
  const int level = CurrentLevel();
  const float limit = FadeLimit(level);
  if (limit <= 0) return;

  if (num <= limit) {
    num += Time::deltaTime;
    tempColor = Color(0, 0, 0, num);
    if (BlackScreen) BlackScreen->color = tempColor;
  }
  if (!Loop || num < limit) return;

  SetShown(Blackimage, false, "Blackimage");
  if (level == 2) {
    SetShown(BulldozerWheel, false, "BulldozerWheel");
    if (LevelMangere* setup = LevelMangere::instance) SetShown(setup->workerTire, true, "workerTire");
    StartRoutine(Some_Wait());
  }
  Loop = false;
}

void TaskComplete::OnTriggerEnter(Collider* other) {
  GameObject& arriving = *other->gameObject();
  const int level = CurrentLevel();
  if (EndsOnArrival(level) && arriving.CompareTag("Player")) {
    if (GameMangere* gm = GameMangere::instance) {
      gm->TaskComplete = true;
      gm->LevelComplete();
    } else {
      log::Debug("TaskComplete: no gameplay controller to report the arrival to");
    }
  }
}

// Level 2: the worker changes the wheel while the camera watches, then the level ends.
Routine TaskComplete::Some_Wait() {
  GameMangere* gm = GameMangere::instance;
  if (gm) {
    SetShown(gm->drvCanvas, false, "drvCanvas");
    gm->AlertNotifyFunc(" Please Wait For Wheel Changing ");
  }
  co_await WaitForSeconds(1.2f);

  gm = GameMangere::instance;
  LevelMangere* setup = LevelMangere::instance;
  if (gm) SetShown(gm->DrvCam, false, "DrvCam");
  if (GPSoundsManaging* sounds = GPSoundsManaging::instance) sounds->PlayShortClipsFunc(true, sounds->tireChangeClip);
  if (setup) {
    SetShown(setup->tireChangeCam, true, "tireChangeCam");
    if (Prefs::GetInt(keys::kModeNo) == 1) {
      if (gm && gm->snowParticles && setup->tireChangeCam) {
        Transform& snow = gm->snowParticles->transform();
        snow.SetParent(&setup->tireChangeCam->transform(), false);
        snow.localPosition = vec::zero;
        snow.localRotation = kIdentity;
      } else {
        log::Debug("TaskComplete: no snow or tyre-change camera to move the snow under");
      }
    }
  }
  co_await WaitForSeconds(4.0f);

  setup = LevelMangere::instance;
  if (setup) {
    SetShown(setup->workerTire, false, "workerTire");
    SetShown(setup->pushingWheelMan, true, "pushingWheelMan");
    setup->pushingManActive = true;
    PlaceAt(setup->tireChangeCam, setup->camPosForPushing, "tireChangeCam");
  }
  co_await WaitForSeconds(7.8f);

  gm = GameMangere::instance;
  setup = LevelMangere::instance;
  if (gm) gm->TaskComplete = true;
  if (setup) SetShown(setup->tireChangeCam, false, "tireChangeCam");
  if (PlayerTriggerHandling* machine = PlayerTriggerHandling::instance) machine->StopVehicleAndCamActivate();
  if (gm) gm->LevelComplete();
}

}  // namespace gw
