#include "tasks/task_zone.h"

#include "common/hint_caption.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "level/level_setup.h"
#include "machines/dumper_tool_working.h"
#include "machines/game_controller.h"
#include "machines/loading_cement.h"
#include "platform/physics/rigidbody.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "tasks/vehicle_markers.h"

namespace gw {

namespace {

bool TruckCarriesSand() {
  DumperToolWorking* bed = DumperToolWorking::instance;
  return bed && bed->dumperSand && bed->dumperSand->activeSelf();
}

// The machine a collider belongs to: the object that carries its rigid body.
GameObject& MachineOf(Collider& c) {
  if (Rigidbody* body = c.attachedRigidbody()) return *body->gameObject();
  return *c.gameObject();
}

void Freeze(GameObject& machine) {
  if (auto* body = machine.GetComponent<Rigidbody>())
    body->isKinematic = true;
  else
    log::Debug("TaskComplete: {} has no rigid body to stop", machine.path());
}

GameObject* FindTagged(Transform& t, const char* tag) {
  if (t.gameObject()->CompareTag(tag)) return t.gameObject();
  for (Transform* c : t.children())
    if (GameObject* found = FindTagged(*c, tag)) return found;
  return nullptr;
}

// A machine brought in by a hand-over counts only once it has been driven off its spawn point.
constexpr float kLeftSpawnPoint = 3;  // metres

void RetargetCamera() {
  GameMangere* gm = GameMangere::instance;
  if (FollowCamera* follow = gm && gm->DrvCam ? gm->DrvCam->GetComponent<FollowCamera>() : nullptr)
    follow->Retarget();
  else
    log::Debug("TaskComplete: no follow camera to aim at the machine");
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
      .field("TempExxcavator", &TaskComplete::TempExxcavator)
      .method("Some_Wait", &TaskComplete::Some_Wait)
      .method("Some_WaitForSpwn", &TaskComplete::Some_WaitForSpwn);
}
GW_REGISTER_COMPONENT(TaskComplete)

void TaskComplete::Start() {
  barrierNo = 0;
  num = 0;
  Loop = false;
  CheckLevel = false;
  oneTime = false;
  arrivalTaken_ = false;
  FindOverlay();
  if (CurrentRules().wheelChange) BulldozerWheel = GameObject::FindWithTag(tags::kWheelBL);
}

void TaskComplete::FindOverlay() {
  Blackimage = GameObject::FindWithTag(tags::kBlackimage);
  BlackScreen = Blackimage ? Blackimage->GetComponent<Image>() : nullptr;
  if (!BlackScreen) log::Debug("TaskComplete: no black overlay image tagged \"Blackimage\"");
}

void TaskComplete::Update() {
  if (!Loop) return;
  const LevelRules& rules = CurrentRules();
  const float limit = rules.fadeLimit;
  if (limit <= 0) return;

  if (num <= limit) {
    num += Time::deltaTime;
    tempColor = Color(0, 0, 0, num);
    if (BlackScreen) BlackScreen->color = tempColor;
  }
  if (!Loop || num < limit) return;

  SetShown(Blackimage, false, "Blackimage");
  if (rules.wheelChange) {
    SetShown(BulldozerWheel, false, "BulldozerWheel");
    if (LevelMangere* setup = LevelMangere::instance) SetShown(setup->workerTire, true, "workerTire");
    StartRoutine(Some_Wait());
  }
  Loop = false;
}

void TaskComplete::OnTriggerEnter(Collider* other) {
  GameObject& arriving = *other->gameObject();
  GameObject& machine = MachineOf(*other);
  const LevelRules& rules = CurrentRules();
  if (!BlackScreen) FindOverlay();  // the overlay may have been off when the zone started
  if (rules.wheelChange && machine.CompareTag(tags::kPlayer)) ArriveForWheelChange(machine);
  if (rules.finishFilm && machine.CompareTag(tags::kPlayer) && !arrivalTaken_) {
    arrivalTaken_ = true;  // a second contact must not start a second film
    StartRoutine(Some_WaitForFinishCutScene(&machine));
  }
  if (rules.countsBarriers && arriving.CompareTag(tags::kBarriers)) CountBarrier(arriving, rules);
  if (rules.handOver == HandOver::FourMachines && machine.CompareTag(tags::kPlayer)) ArriveInRelay(machine);
  if (rules.handOver == HandOver::TruckToLoad && machine.CompareTag(tags::kPlayer)) {
    if (!CheckLevel)
      ExcavatorArrives(machine);
    else
      TruckArrives(machine);
  }
  if (rules.zoneEndsOnArrival && arriving.CompareTag(tags::kPlayer)) {
    if (GameMangere* gm = GameMangere::instance) {
      gm->TaskComplete = true;
      gm->LevelComplete();
    } else {
      log::Debug("TaskComplete: no gameplay controller to report the arrival to");
    }
  }
  // The loaded truck is held in the zone with the bed buttons up; the bed works nowhere else, so
  // the sand can only be dropped here.
  if (rules.sandJob && arriving.CompareTag(tags::kPlayer) && TruckCarriesSand()) {
    CheckLevel = true;
    if (!oneTime) {
      if (GameMangere* gm = GameMangere::instance) {
        SetShown(gm->DumperTool, true, "DumperTool");
        gm->AlertNotifyFunc(" Now Drop sand here ");
        SetShown(gm->ButtonControl, false, "ButtonControl");
      }
      if (Rigidbody* body = other->attachedRigidbody()) body->isKinematic = true;
      HideMarker();
      oneTime = true;
    }
  }
}

void TaskComplete::OnTriggerStay(Collider* other) {
  // The truck that appeared inside the moved zone arrives once it has driven off its spawn point.
  if (CurrentRules().handOver == HandOver::TruckToLoad && CheckLevel && !truckArrived_) {
    GameObject& machine = MachineOf(*other);
    if (machine.CompareTag(tags::kPlayer)) TruckArrives(machine);
    return;
  }
  if (!CurrentRules().sandJob || sandDropReported_ || !CheckLevel) return;
  if (!other->gameObject()->CompareTag(tags::kPlayer) || TruckCarriesSand()) return;
  GameMangere* gm = GameMangere::instance;
  if (!gm) return;
  gm->TaskComplete = true;
  gm->LevelComplete();
  sandDropReported_ = true;
}

void TaskComplete::HideMarker() {
  if (Transform* marker = transform()->Find("Marker")) marker->gameObject()->SetActive(false);
}

// Levels 8 and 11: a stone or road blocker pushed in counts once; the third ends the level.
void TaskComplete::CountBarrier(GameObject& barrier, const LevelRules& rules) {
  GameMangere* gm = GameMangere::instance;
  if (gm) SetShown(gm->fillBarSandBlocker, true, "fillBarSandBlocker");
  ++barrierNo;
  barrier.SetTag(tags::kUntagged);
  if (rules.barrierRing) {
    LevelMangere* setup = LevelMangere::instance;
    const size_t slot = static_cast<size_t>(barrierNo - 1);
    if (setup && slot < setup->barrierPosInCircle.size() && setup->barrierPosInCircle[slot]) {
      // It stays in its place in the ring as scenery.
      barrier.transform().SetPosition(setup->barrierPosInCircle[slot]->transform().position());
      if (auto* body = barrier.GetComponent<Rigidbody>()) Destroy(body);
      if (auto* collider = barrier.GetComponent<Collider>()) Destroy(collider);
    } else {
      log::Info("TaskComplete: road blocker {} has no free place in the ring; it stays where it stopped", barrierNo);
    }
  }
  Slider* bar = gm && gm->fillBarSandBlocker ? gm->fillBarSandBlocker->GetComponent<Slider>() : nullptr;
  if (bar) bar->value = static_cast<float>(barrierNo);
  log::Debug("BarrierNo{}", barrierNo);
  if (barrierNo >= 3 && gm) {
    // The count, not the call, is what ends these levels.
    gm->TaskComplete = true;
    gm->LevelComplete();
    SetShown(gm->fillBarSandBlocker, false, "fillBarSandBlocker");
  }
}

// The bulldozer is parked in the bay and the screen goes dark; the fade leads into Some_Wait.
void TaskComplete::ArriveForWheelChange(GameObject& machine) {
  if (arrivalTaken_) return;  // the move into the bay can bring a second contact
  arrivalTaken_ = true;
  // The wheel comes off the machine that arrived, spawned after the zone started.
  if (GameObject* wheel = FindTagged(machine.transform(), tags::kWheelBL)) BulldozerWheel = wheel;
  Loop = true;
  Freeze(machine);
  if (GameMangere* gm = GameMangere::instance) SetShown(gm->ButtonControl, false, "ButtonControl");
  HideMarker();
  if (LevelMangere* setup = LevelMangere::instance)
    PlaceAt(&machine, setup->resetPosVehicle, "the machine to the bay");
  else
    log::Debug("TaskComplete: no level setup with the bay's place");
}

// Level 9: four machines in turn; each arrival hands over to the next until the fourth ends the level.
void TaskComplete::ArriveInRelay(GameObject& machine) {
  LevelMangere* setup = LevelMangere::instance;
  GameMangere* gm = GameMangere::instance;
  if (!setup || !gm) {
    log::Debug("TaskComplete: no level setup or gameplay controller for the hand-over");
    return;
  }
  if (handedOver_ == &machine && glm::distance(machine.transform().position(), spawnedAt_) < kLeftSpawnPoint) return;
  if (setup->Number >= 3) {
    gm->TaskComplete = true;
    gm->LevelComplete();
    log::Error("Number3");
  } else if (setup->Number == 2) {
    Freeze(machine);
    StartBlackFade(machine);
    StartRoutine(ForSpwn());
    log::Error("Number2");
  } else {
    StartBlackFade(machine);
    Freeze(machine);
    if (auto* drive = machine.GetComponent<VehicleController>()) drive->SetEnabled(false);
    log::Error("Number013");
    StartRoutine(ForSpwn());
  }
}

// The screen darkens while the arrived machine is set aside.
void TaskComplete::StartBlackFade(GameObject& machine) {
  Loop = true;
  tempColor.a = 0;
  num = 0;
  SetShown(Blackimage, true, "Blackimage");
  machine.SetTag(tags::kUntagged);
}

// Level 14, the excavator reaches the sand: it waits, braked and untagged, while the truck comes.
void TaskComplete::ExcavatorArrives(GameObject& excavator) {
  if (excavatorArrived_) return;
  excavatorArrived_ = true;
  Loop = true;
  if (GameController* buttons = GameController::instance)
    buttons->BreakPressed();
  else
    log::Debug("TaskComplete: no excavator buttons to brake with");
  if (GameMangere* gm = GameMangere::instance) SetShown(gm->ExxcavatorAllTools, false, "ExxcavatorAllTools");
  excavator.SetTag(tags::kUntagged);
  TempExxcavator = &excavator;
  StartRoutine(Some_WaitForSpwn());
}

// Level 14, the truck parks beside the excavator: it is held there with its own loading area up.
void TaskComplete::TruckArrives(GameObject& truck) {
  if (truckArrived_) return;
  if (handedOver_ == &truck && glm::distance(truck.transform().position(), spawnedAt_) < kLeftSpawnPoint) return;
  truckArrived_ = true;
  StartBlackFade(truck);
  if (GameMangere* gm = GameMangere::instance) {
    SetShown(gm->ExxcavatorAllTools, true, "ExxcavatorAllTools");
    SetShown(gm->ButtonControl, false, "ButtonControl");
  }
  Freeze(truck);
  if (auto* drive = truck.GetComponent<VehicleController>()) drive->SetEnabled(false);
  // The loading area of the truck that arrived, not of whichever truck started last.
  if (auto* loading = truck.GetComponentInChildren<LoadingCement>(true))
    SetShown(loading->UpperCollider, true, "UpperCollider");
  else
    log::Debug("TaskComplete: {} has no loading area", truck.path());
  StartRoutine(Some_WaitForSpwn());
}

// Level 14: the hand-over from the excavator to the truck, and back.
Routine TaskComplete::Some_WaitForSpwn() {
  if (!CheckLevel) {
    co_await WaitForSeconds(0.8f);
    if (LevelMangere* setup = LevelMangere::instance)
      setup->Dumper_Truck_Spwn();
    else
      log::Debug("TaskComplete: no level setup to bring the truck in");
    GameObject* truck = GameObject::FindWithTag(tags::kPlayer);
    handedOver_ = truck;
    if (truck) spawnedAt_ = truck->transform().position();
    RetargetCamera();
    if (transform()->childCount() > 1)
      transform()->SetPosition(transform()->GetChild(1)->position());
    else
      log::Debug("TaskComplete: {} has no next position", gameObject()->path());
    CheckLevel = true;
    co_return;
  }
  HideMarker();
  co_await WaitForSeconds(1.0f);

  if (TempExxcavator)
    TempExxcavator->SetTag(tags::kPlayer);
  else
    log::Debug("TaskComplete: no excavator to hand back to");
  // The brake pressed when it arrived is let go, or the excavator could never move again.
  if (GameController* buttons = GameController::instance) buttons->BreakReleased();
  RetargetCamera();
  if (GameMangere* gm = GameMangere::instance) {
    // The banner now names the loading job; it has shown no other job in this level.
    SetHintCaption(gm->hintImg.get(), "hintLoading");
    SetShown(gm->hintImg, true, "hintImg");
  }
  if (GPSoundsManaging* sounds = GPSoundsManaging::instance) sounds->PlayShortClipsFunc(false, sounds->notificationClip);
  co_await WaitForSeconds(2.0f);

  gameObject()->SetActive(false);
}

Routine TaskComplete::ForSpwn() {
  co_await WaitForSeconds(0.8f);
  if (LevelMangere* setup = LevelMangere::instance) setup->Dumper_Truck_Spwn();
  GameObject* next = GameObject::FindWithTag(tags::kPlayer);
  handedOver_ = next;
  if (next) spawnedAt_ = next->transform().position();
  GameMangere* gm = GameMangere::instance;
  if (FollowCamera* follow = gm && gm->DrvCam ? gm->DrvCam->GetComponent<FollowCamera>() : nullptr)
    follow->Retarget();
  else
    log::Debug("TaskComplete: no follow camera to aim at the next machine");
  // The zone's second child marks where it waits for the next machine.
  if (transform()->childCount() > 1)
    transform()->SetPosition(transform()->GetChild(1)->position());
  else
    log::Debug("TaskComplete: {} has no next position", gameObject()->path());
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
    if (keys::CurrentMode() == 1) {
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

// Level 6: the truck's job ends in a short film of the excavator loading sand (real clock).
Routine TaskComplete::Some_WaitForFinishCutScene(Ref<GameObject> collObj) {
  GameMangere* gm = GameMangere::instance;
  if (gm) SetShown(gm->drvCanvas, false, "drvCanvas");
  if (collObj) Freeze(*collObj);
  // Dark before the cut, so the change of scene happens behind it.
  if (BlackScreen) BlackScreen->color = Color(0, 0, 0, 1);
  SetShown(Blackimage, true, "Blackimage");
  HideMarker();
  co_await WaitForSecondsRealtime(1.0f);

  gm = GameMangere::instance;
  LevelMangere* setup = LevelMangere::instance;
  if (gm) SetShown(gm->DrvCam, false, "DrvCam");
  SetShown(Blackimage, false, "Blackimage");
  if (collObj) collObj->SetActive(false);
  if (setup) {
    SetShown(setup->finishCutSceneObj, true, "finishCutSceneObj");
    SetShown(setup->dummyExcavator, false, "dummyExcavator");
    // Snow falls in front of the film's camera too.
    Camera* film = setup->finishCutSceneObj ? setup->finishCutSceneObj->GetComponentInChildren<Camera>() : nullptr;
    if (gm && gm->snowParticles && film && keys::CurrentMode() == 1) {
      Transform& snow = gm->snowParticles->transform();
      snow.SetParent(film->transform(), false);
      snow.localPosition = vec::zero;
      snow.localRotation = kIdentity;
    }
  }
  co_await WaitForSecondsRealtime(4.0f);

  setup = LevelMangere::instance;
  if (setup) SetShown(setup->sandHintImg, true, "sandHintImg");
  if (GPSoundsManaging* sounds = GPSoundsManaging::instance) sounds->PlayShortClipsFunc(false, sounds->notificationClip);
  co_await WaitForSecondsRealtime(3.5f);

  setup = LevelMangere::instance;
  if (setup) SetShown(setup->sandHintImg, false, "sandHintImg");
  co_await WaitForSecondsRealtime(2.5f);

  setup = LevelMangere::instance;
  if (setup) SetShown(setup->sandInDummper, true, "sandInDummper");
  co_await WaitForSecondsRealtime(15.0f);

  setup = LevelMangere::instance;
  if (setup) SetShown(setup->sandInDummper2, true, "sandInDummper2");
  co_await WaitForSecondsRealtime(1.3f);

  // The film runs on the real clock; the win waits until the player has left the pause panel.
  co_await WaitUntil([] { return !GameMangere::instance || !GameMangere::instance->GamePause; });
  if (GameMangere* end = GameMangere::instance) end->LevelWin();
}

}  // namespace gw
