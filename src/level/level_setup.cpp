#include "level/level_setup.h"
#include "level/set_shown.h"

#include <iterator>
#include <vector>

#include "level/gameplay_controller.h"
#include "level/level_keys.h"
#include "level/orbit_camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/checkpoint_chain.h"

namespace gw {

LevelMangere* LevelMangere::instance = nullptr;

namespace {

using M = LevelMangere;

constexpr const char* kFollow = "Follow the checkpoint and complete your job";
constexpr const char* kForkLifter = "Go Towards ForkLifter ";
constexpr const char* kWalls = " Demolish All Walls ";
constexpr const char* kBushes = " Cut All Bushes ";

struct LevelPlan {
  Ref<GameObject> M::*machine;
  std::shared_ptr<Sprite> M::*hint;  // null: no task hint
  bool oilTask;
  const char* notification;
};

// Index: level number - 1.
const LevelPlan kLevelPlans[] = {
    /*  1 */ {&M::DumperTruck, nullptr, false, kFollow},
    /*  2 */ {&M::Bulldozer, &M::TyarChange, false, kFollow},
    /*  3 */ {&M::DumperTruck, &M::PickingObject, false, kForkLifter},
    /*  4 */ {&M::DumperTruck, nullptr, false, kFollow},
    /*  5 */ {&M::Bulldozer, nullptr, false, kBushes},
    /*  6 */ {&M::DumperTruck, nullptr, false, kFollow},
    /*  7 */ {&M::DumperTruck, nullptr, false, kFollow},
    /*  8 */ {&M::Bulldozer, nullptr, false, kFollow},
    /*  9 */ {&M::Bulldozer, nullptr, false, kFollow},
    /* 10 */ {&M::Exxcavator, &M::Bricks, true, kWalls},
    /* 11 */ {&M::Bulldozer, nullptr, false, kFollow},
    /* 12 */ {&M::DumperTruck, nullptr, false, kFollow},
    /* 13 */ {&M::DumperTruck, nullptr, false, kFollow},
    /* 14 */ {&M::Exxcavator, nullptr, false, kFollow},
    /* 15 */ {&M::DumperTruck, nullptr, false, kFollow},
    /* 16 */ {&M::Bulldozer, nullptr, false, kBushes},
    /* 17 */ {&M::Bulldozer, &M::Bricks, false, kWalls},
    /* 18 */ {&M::DumperTruck, nullptr, false, kFollow},
    /* 19 */ {&M::DumperTruck, &M::PickingObject, false, kForkLifter},
    /* 20 */ {&M::Bulldozer, &M::Bricks, false, kWalls},
};
static_assert(std::size(kLevelPlans) == keys::kLastLevel);

enum class Switch { Keep, On, Off };

// Level 9 brings in one machine per hand-over; row i is the hand-over that makes Number i + 1.
struct Level9Stage {
  Ref<GameObject> M::*machine;
  size_t spawnPoint;
  Switch buttonControl, excavatorTools, excavatorCtrlBtn;
  int route;
};

const Level9Stage kLevel9Stages[] = {
    {&M::DumperTruck, 3, Switch::On, Switch::Keep, Switch::Keep, 1},
    {&M::Exxcavator, 1, Switch::Off, Switch::On, Switch::Off, 2},
    {&M::CementMixture, 2, Switch::On, Switch::Off, Switch::Keep, 3},
};

void Apply(Switch s, const Ref<GameObject>& go, const char* what) {
  if (s != Switch::Keep) SetShown(go, s == Switch::On, what);
}

template <class T>
T* Entry(const std::vector<Ref<T>>& list, size_t index, const char* what) {
  if (index >= list.size()) {
    log::Error("LevelMangere: {} has no entry {}", what, index);
    return nullptr;
  }
  return list[index].get();
}

Transform* ChildOf(const Ref<Transform>& parent, int index, const char* what) {
  if (!parent) {
    log::Debug("LevelMangere: no {}", what);
    return nullptr;
  }
  if (index >= parent->childCount()) {
    log::Error("LevelMangere: {} has no child {}", what, index);
    return nullptr;
  }
  return parent->GetChild(index);
}

// Shows the first marker of a route; the other markers stay as they are.
void ShowFirstMarker(LevelWiseCheckPoint& chain, int route) {
  const std::vector<Ref<GameObject>>* markers = chain.Route(route);
  if (!markers) return;
  if (GameObject* first = Entry(*markers, 0, "the route")) first->SetActive(true);
}

void HideLastMarkerOfSecondRoute(LevelWiseCheckPoint& chain) {
  const std::vector<Ref<GameObject>>& markers = chain.chkPointsAndFPObject2;
  if (markers.empty()) {
    log::Error("LevelMangere: chkPointsAndFPObject2 is empty");
    return;
  }
  SetShown(markers.back(), false, "last marker of chkPointsAndFPObject2");
}

}  // namespace

void LevelMangere::Describe(Reflection<LevelMangere>& r) {
  r.field("Bulldozer", &M::Bulldozer)
      .field("Exxcavator", &M::Exxcavator)
      .field("DumperTruck", &M::DumperTruck)
      .field("CementMixture", &M::CementMixture)
      .field("PlayerPostion", &M::PlayerPostion)
      .field("LevelNumber", &M::LevelNumber)
      .field("MiniMap", &M::MiniMap)
      .field("TaskShow", &M::TaskShow)
      .field("OilTask", &M::OilTask)
      .field("Bricks", &M::Bricks)
      .field("TyarChange", &M::TyarChange)
      .field("PickingObject", &M::PickingObject)
      .field("vehiclPostion", &M::vehiclPostion)
      .field("Number", &M::Number)
      .field("pushingManActive", &M::pushingManActive)
      .field("excavatorCtrlBtn", &M::excavatorCtrlBtn)
      .field("tireChangeCam", &M::tireChangeCam)
      .field("workerTire", &M::workerTire)
      .field("resetPosVehicle", &M::resetPosVehicle)
      .field("pushingWheelMan", &M::pushingWheelMan)
      .field("camPosForPushing", &M::camPosForPushing)
      .field("wheelObj", &M::wheelObj)
      .field("wheelObjPosRot", &M::wheelObjPosRot)
      .field("dummyExcavator", &M::dummyExcavator)
      .field("finishCutSceneObj", &M::finishCutSceneObj)
      .field("sandInDummper", &M::sandInDummper)
      .field("sandInDummper2", &M::sandInDummper2)
      .field("sandHintImg", &M::sandHintImg)
      .field("fuelCane", &M::fuelCane)
      .field("barrierPosInCircle", &M::barrierPosInCircle)
      .field("terrainLayer", &M::terrainLayer)
      .method("LevelHandler", &M::LevelHandler)
      .method("Dumper_Truck_Spwn", &M::Dumper_Truck_Spwn);
}
GW_REGISTER_COMPONENT(LevelMangere)

void LevelMangere::Start() {
  if (!instance) instance = this;
  Number = 0;
}

void LevelMangere::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelMangere::LevelHandler() {
  const int level = Prefs::GetInt(keys::kPlayLevelNumber);
  if (level < keys::kFirstLevel || level > keys::kLastLevel) {
    log::Error("LevelMangere: level {} is not a level of the game; back to the menu", level);
    Engine::Get().scenes().LoadSceneAsync("Mainmenu");
    return;
  }
  const LevelPlan& plan = kLevelPlans[level - 1];

  TempPlayerPostion = ChildOf(PlayerPostion, level - 1, "PlayerPostion");
  Transform* group = ChildOf(LevelNumber, level - 1, "LevelNumber");
  TempLevelNumber = group ? group->gameObject() : nullptr;
  if (group) group->gameObject()->SetActive(true);

  if (Transform* start = TempPlayerPostion.get()) Spawn(this->*plan.machine, start, start->rotation());

  if (plan.hint) {
    if (Image* hint = TaskShow.get()) {
      hint->gameObject()->SetActive(true);
      hint->sprite = this->*plan.hint;
    } else {
      log::Debug("LevelMangere: no TaskShow for the task hint");
    }
  }
  if (plan.oilTask) SetShown(OilTask, true, "OilTask");

  if (GameMangere* gm = GameMangere::instance)
    gm->AlertNotifyFunc(plan.notification);
  else
    log::Debug("LevelMangere: no gameplay controller for the opening notification");
}

void LevelMangere::Dumper_Truck_Spwn() {
  const int level = Prefs::GetInt(keys::kPlayLevelNumber);
  if (level != 9 && level != 14) return;
  GameMangere* gm = GameMangere::instance;
  LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance;

  if (level == 14) {
    MachineViewOn();
    // The truck faces the way the level starts, whatever way its spawn point faces.
    Transform* place = Entry(vehiclPostion, 0, "vehiclPostion");
    if (place && TempPlayerPostion)
      Spawn(DumperTruck, place, TempPlayerPostion->rotation());
    else
      log::Debug("LevelMangere: no spawn point or start point for the level 14 truck");
    if (chain) {
      chain->checkPointNo = 0;
      ShowFirstMarker(*chain, 1);
    }
    if (gm) SetShown(gm->ButtonControl, true, "ButtonControl");
    return;
  }

  ++Number;
  MachineViewOn();
  if (Number < 1 || Number > static_cast<int>(std::size(kLevel9Stages))) return;
  const Level9Stage& stage = kLevel9Stages[Number - 1];

  if (Transform* place = Entry(vehiclPostion, stage.spawnPoint, "vehiclPostion"))
    Spawn(this->*stage.machine, place, place->rotation());
  else
    log::Debug("LevelMangere: no spawn point for level 9 stage {}", Number);
  if (gm) {
    Apply(stage.excavatorTools, gm->ExxcavatorAllTools, "ExxcavatorAllTools");
    Apply(stage.buttonControl, gm->ButtonControl, "ButtonControl");
  }
  Apply(stage.excavatorCtrlBtn, excavatorCtrlBtn, "excavatorCtrlBtn");
  if (chain) {
    chain->checkPointNo = 0;
    chain->checkPointObjectNo = stage.route;
    ShowFirstMarker(*chain, stage.route);
    HideLastMarkerOfSecondRoute(*chain);
  } else {
    log::Debug("LevelMangere: no checkpoint chain for level 9 stage {}", Number);
  }
}

// Every new machine is driven from the follow camera, whatever view the player had before.
void LevelMangere::MachineViewOn() {
  GameMangere* gm = GameMangere::instance;
  GameObject* rig = gm ? gm->DrvCam.get() : nullptr;
  if (!rig) {
    log::Debug("LevelMangere: no DrvCam to put back on the machine view");
    return;
  }
  if (auto* orbit = rig->GetComponent<MouseOrbitImproved>()) orbit->SetEnabled(false);
  if (auto* follow = rig->GetComponent<FollowCamera>()) {
    follow->SetEnabled(true);
    follow->viewSwitchCounter = 6;
  }
}

void LevelMangere::Spawn(const Ref<GameObject>& machine, const Transform* place, const Quaternion& rotation) {
  if (!machine) {
    log::Debug("LevelMangere: no machine template to copy");
    return;
  }
  Instantiate(machine.get(), place->position(), rotation);
}

}  // namespace gw
