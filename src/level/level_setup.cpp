/*
 * Turns a level's rules into scene content. LevelHandler looks up the rules of the current level
 * and from them picks the object group, first machine, hint and oil task; Dumper_Truck_Spwn reads
 * the hand-over kind from the rules and brings in either a single truck or the next row of a stage
 * table. Machines and sprites are named by member pointers, so tables and lookups can refer to a
 * scene field without an object at hand. LevelHandler has to run first, because the single truck
 * takes its rotation from the start point stored there.
 */
#include "level/level_setup.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/hint_caption.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/list_entry.h"
#include "common/set_shown.h"
#include "level/gameplay_controller.h"
#include "level/orbit_camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/checkpoint_chain.h"

namespace gw {

LevelMangere* LevelMangere::instance = nullptr;

namespace {

using M = LevelMangere;

// The template and hint sprite of each kind the rules name.
Ref<GameObject> M::*MachineOf(Machine m) {
  switch (m) {
    case Machine::Bulldozer: return &M::Bulldozer;
    case Machine::Excavator: return &M::Exxcavator;
    case Machine::DumperTruck: break;
  }
  // DumperTruck shares this return with any value outside the enum, so the result is never null.
  // Leaving out a default label lets the compiler warn when a new machine has no case.
  return &M::DumperTruck;
}

// The entry of data/settings/objectives.json that words each hint.
std::string HintCaptionKey(Hint h) {
  switch (h) {
    case Hint::Bricks: return "hintBricks";
    case Hint::TyreChange: return "hintTyreChange";
    case Hint::PickingObject: return "hintPickingObject";
    case Hint::None: break;
  }
  // LevelHandler does not get here with Hint::None, because HintOf returns null for it first. A
  // new hint needs a case in both functions.
  return "";
}

// Returns which field holds the sprite, not the sprite itself. Null means the level has no hint,
// while a valid result can still lead to a field left empty in the scene.
std::shared_ptr<Sprite> M::*HintOf(Hint h) {
  switch (h) {
    case Hint::Bricks: return &M::Bricks;
    case Hint::TyreChange: return &M::TyarChange;
    case Hint::PickingObject: return &M::PickingObject;
    case Hint::None: break;
  }
  return nullptr;
}

// Keep leaves an object in whatever state earlier stages or other scripts gave it, which a plain
// bool could not express.
enum class Switch { Keep, On, Off };

// Level 9 brings in one machine per hand-over; row i is the hand-over that makes Number i + 1.
struct Level9Stage {
  Ref<GameObject> M::*machine;
  size_t spawnPoint;
  Switch buttonControl, excavatorTools, excavatorCtrlBtn;
  int route;
};

// Example: the second call of Dumper_Truck_Spwn makes Number 2 and uses row 1, so the excavator
// appears at vehiclPostion[1], ButtonControl goes off, the excavator tools come on,
// excavatorCtrlBtn goes off and route 2 starts. Spawn points do not follow row order: the rows use
// entries 3, 1 and 2.
const Level9Stage kLevel9Stages[] = {
    {&M::DumperTruck, 3, Switch::On, Switch::Keep, Switch::Keep, 1},
    {&M::Exxcavator, 1, Switch::Off, Switch::On, Switch::Off, 2},
    {&M::CementMixture, 2, Switch::On, Switch::Off, Switch::Keep, 3},
};

void Apply(Switch s, const Ref<GameObject>& go, const char* what) {
  if (s != Switch::Keep) SetShown(go, s == Switch::On, what);
}

// Returns null both for an unset parent, logged as debug, and for too few children, logged as an
// error. Only the upper bound is tested, so index must not be negative.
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
  if (GameObject* first = ListEntry(*markers, 0, "LevelMangere: the route").get()) first->SetActive(true);
}

// The second route's last marker goes off at each hand-over, unless it is the very marker the new
// machine has just been sent to (a route of one marker).
void HideLastMarkerOfSecondRoute(LevelWiseCheckPoint& chain, int route) {
  const std::vector<Ref<GameObject>>& markers = chain.chkPointsAndFPObject2;
  if (markers.empty()) {
    log::Error("LevelMangere: chkPointsAndFPObject2 is empty");
    return;
  }
  const std::vector<Ref<GameObject>>* current = chain.Route(route);
  // Compares the objects themselves, not the route numbers, so a marker shared between two routes
  // also stays on. Callers show the first marker before this runs, and hiding it here would undo
  // that.
  if (current && !current->empty() && (*current)[0] == markers.back()) return;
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
  // Number is also a described field; resetting it here makes the count begin at zero whatever
  // value it held before Start.
  Number = 0;
}

void LevelMangere::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelMangere::LevelHandler() {
  const int level = keys::CurrentLevel();
  // This check comes before RulesOf and the child lookups, which rely on a valid level number.
  if (!IsLevel(level)) {
    log::Error("LevelMangere: level {} is not a level of the game; back to the menu", level);
    Engine::Get().scenes().LoadSceneAsync("Mainmenu");
    return;
  }
  const LevelRules& rules = RulesOf(level);

  // Children count from zero, so level 9 uses child 8. The start point is kept in a member because
  // Dumper_Truck_Spwn needs its rotation later.
  TempPlayerPostion = ChildOf(PlayerPostion, level - 1, "PlayerPostion");
  Transform* group = ChildOf(LevelNumber, level - 1, "LevelNumber");
  TempLevelNumber = group ? group->gameObject() : nullptr;
  if (group) group->gameObject()->SetActive(true);

  // Without a start point no machine is placed, but the hint, oil task and notification below
  // still go ahead.
  if (Transform* start = TempPlayerPostion.get()) Spawn(this->*MachineOf(rules.machine), start, start->rotation());

  // This tests the member pointer, so it is false only for a level without a hint; the sprite it
  // leads to is tested separately below.
  if (auto sprite = HintOf(rules.hint)) {
    if (Image* hint = TaskShow.get()) {
      hint->gameObject()->SetActive(true);
      if (auto picture = this->*sprite) hint->sprite = picture;  // else the banner keeps its own look
      SetHintCaption(hint->gameObject(), HintCaptionKey(rules.hint));
    } else {
      log::Debug("LevelMangere: no TaskShow for the task hint");
    }
  }
  if (rules.oilTask) SetShown(OilTask, true, "OilTask");

  if (GameMangere* gm = GameMangere::instance)
    gm->AlertNotifyFunc(rules.notification);
  else
    log::Debug("LevelMangere: no gameplay controller for the opening notification");
}

void LevelMangere::Dumper_Truck_Spwn() {
  const HandOver handOver = CurrentRules().handOver;
  // Leaves before Number or the camera is touched, so a call in a level without a hand-over
  // changes nothing.
  if (handOver == HandOver::None) return;
  GameMangere* gm = GameMangere::instance;
  LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance;

  if (handOver == HandOver::TruckToLoad) {
    MachineViewOn();
    // The truck faces the way the level starts, whatever way its spawn point faces.
    Transform* place = ListEntry(vehiclPostion, 0, "LevelMangere.vehiclPostion").get();
    if (place && TempPlayerPostion)
      Spawn(DumperTruck, place, TempPlayerPostion->rotation());
    else
      log::Debug("LevelMangere: no spawn point or start point for the level 14 truck");
    if (chain) {
      // The truck follows the second route; without the route number the markers never advance.
      chain->checkPointNo = 0;
      chain->checkPointObjectNo = 1;
      ShowFirstMarker(*chain, 1);
    }
    if (gm) SetShown(gm->ButtonControl, true, "ButtonControl");
    return;
  }

  // The count goes up before the range test and the camera is switched either way. A fourth call
  // makes Number 4, past the three rows, and ends after the camera change without a machine,
  // button or marker change.
  ++Number;
  MachineViewOn();
  if (Number < 1 || Number > static_cast<int>(std::size(kLevel9Stages))) return;
  const Level9Stage& stage = kLevel9Stages[Number - 1];

  // A missing spawn point costs only the machine; the buttons and the route still move on to this
  // stage.
  if (Transform* place = ListEntry(vehiclPostion, stage.spawnPoint, "LevelMangere.vehiclPostion").get())
    Spawn(this->*stage.machine, place, place->rotation());
  else
    log::Debug("LevelMangere: no spawn point for level 9 stage {}", Number);
  if (gm) {
    Apply(stage.excavatorTools, gm->ExxcavatorAllTools, "ExxcavatorAllTools");
    Apply(stage.buttonControl, gm->ButtonControl, "ButtonControl");
  }
  // This button is a field of LevelMangere itself, so it is switched even when there is no
  // gameplay controller.
  Apply(stage.excavatorCtrlBtn, excavatorCtrlBtn, "excavatorCtrlBtn");
  if (chain) {
    chain->checkPointNo = 0;
    chain->checkPointObjectNo = stage.route;
    ShowFirstMarker(*chain, stage.route);
    HideLastMarkerOfSecondRoute(*chain, stage.route);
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
  // Disabling the orbit view also clears its target in OnDisable. The next time it is enabled it
  // asks the follow camera for the machine and picks a new distance preset, instead of circling
  // the earlier one.
  if (auto* orbit = rig->GetComponent<MouseOrbitImproved>()) orbit->SetEnabled(false);
  if (auto* follow = rig->GetComponent<FollowCamera>()) {
    follow->SetEnabled(true);
    follow->viewSwitchCounter = 6;
  }
}

// Callers must pass a non-null place; only the template is checked here. Rotation is separate from
// place because the level 14 truck stands at one transform and faces the way of another.
void LevelMangere::Spawn(const Ref<GameObject>& machine, const Transform* place, const Quaternion& rotation) {
  if (!machine) {
    log::Debug("LevelMangere: no machine template to copy");
    return;
  }
  // The orbit camera picks its distance by the copy's name, such as "Bulldozer(Clone)", so
  // renaming a template loses its preset.
  Instantiate(machine.get(), place->position(), rotation);
}

}  // namespace gw
