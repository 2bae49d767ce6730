#pragma once
// What differs from level to level, in one place: one row per level, read afresh at each event.
// The content of a level (its site, route, zone, props) is in data/levels/levelNN.json.
#include <array>

#include "common/level_keys.h"

namespace gw {

// The machine the level starts with.
enum class Machine { DumperTruck, Bulldozer, Excavator };
// The task hint shown at the start, if any.
enum class Hint { None, Bricks, TyreChange, PickingObject };
// The tool panels switched on when the play scene is created.
enum class Panels {
  Driving,       // the driving buttons only
  BulldozerBlade,  // blade and driving buttons
  ExcavatorArm,  // the excavator's controls; no driving buttons
  ForkLifter,    // the forklift's controls and the driving buttons
};
// What LevelComplete does.
enum class Completion {
  None,             // the level ends another way (its finish film)
  WhenTaskDone,     // only once a task component has set TaskComplete
  DemolishThenPark, // once nothing destructible is left: park; the parking marker ends the level
};
// How the loading area of the level's dumper is set up.
enum class LoadingArea {
  Closed,       // slots hidden
  ForkLift,     // the dumper parked for the forklift, back door open
  Barrels,      // barrels in their slots
  NoTopCollider,  // door still, upper collider off (the excavator loads from above)
  DoorStill,    // door still, nothing else
  CargoBehind,  // door still, back collider on, the level's cargo on the bed
};
enum class Cargo { None, RoadBlockers, WoodDrums, Bricks };
// Machines brought in later by the task zones.
enum class HandOver { None, TruckToLoad, FourMachines };
// How the level's bricks and bushes may be knocked (the terrain folder holds the numbers of each).
enum class Knock { Nothing, BladeCutsBushes, ExcavatorWalls, Stones, NewBladeWalls, RamWalls };
// The cement job of the forklift levels.
enum class CementJob { None, OneBarrelOnFoot, ThreeBarrels };
// What the dumper bed's load trigger does.
enum class BedTrigger {
  Idle,         // shown, collider off
  MeshHidden,   // its own mesh hidden (the bed carries the level's sand or nothing to see)
  Off,          // switched off (the bed's loading area is in use)
  CountsLoads,  // counts the buckets the excavator pours into the bed
};
// Whose picture goes with the first line of the cut scene.
enum class Speaker { BusinessMan, BusinessMan2, Driver };

inline constexpr const char* kFollowNotice = "Follow the checkpoint and complete your job";
inline constexpr const char* kForkLifterNotice = "Go Towards ForkLifter ";
inline constexpr const char* kWallsNotice = " Demolish All Walls ";
inline constexpr const char* kBushesNotice = " Cut All Bushes ";
inline constexpr const char* kStonesNotice = " Place All Stones to indicating place";
inline constexpr const char* kBlockersNotice = " Place All Road Blockers to Greean Area";

struct LevelRules {
  Machine machine;
  Hint hint;
  bool oilTask;               // the fuel job: the excavator burns fuel, its hint is shown
  const char* notification;   // typed when the level starts
  Panels panels;
  Completion completion;
  bool finishCamOnWin;        // the victory pause shows the finish camera
  bool finalPanel;            // a win shows the final panel instead of the reward
  bool reviewAsk;             // a win asks the store for a review
  bool rateUsAsk;             // the end panel asks for a rating
  bool zoneEndsOnArrival;     // the task zone ends the level when the machine arrives
  float fadeLimit;            // how dark the task zone's overlay gets; 0: no fade
  bool wheelChange;           // the task zone changes the bulldozer's wheel
  bool finishFilm;            // the task zone plays the finish film, which ends the level
  bool hidesFinishMarker;     // driving into a "finish" marker hides its arrow
  const char* finishCubeNotice;  // typed at the first "FinishCube", or null
  LoadingArea loadingArea;
  Cargo cargo;
  HandOver handOver;
  Speaker firstSpeaker;
  bool startsOnFoot;          // the worker walks first: he starts where the scene put him, runs no errand
  Knock knock;
  bool sandJob;               // the truck starts loaded and drops the sand in the task zone
  bool countsBarriers;        // the task zone counts pushed barriers; the third ends the level
  bool barrierRing;           // ... and sets each counted barrier in its place of the ring
  CementJob cementJob;
  bool bladeFindsSlider;      // the bulldozer's blade takes the slider tagged "Slider"
  bool newBlade;              // the bulldozer carries the new blade
  BedTrigger bedTrigger;
};

namespace level_rules {
using M = Machine;
using H = Hint;
using P = Panels;
using C = Completion;
using A = LoadingArea;
using G = Cargo;
using O = HandOver;
using S = Speaker;
using K = Knock;
using J = CementJob;
using B = BedTrigger;
constexpr bool y = true, n = false;
constexpr const char* kFol = kFollowNotice;
constexpr const char* kFor = kForkLifterNotice;
constexpr const char* kWal = kWallsNotice;
constexpr const char* kBus = kBushesNotice;

// clang-format off
inline constexpr std::array<LevelRules, keys::kLastLevel> kTable{{
//         machine         hint             oil notice panels             completion           cam final review rate  arrive fade  wheel film hideFin cubeNotice      loading           cargo             handOver          firstSpeaker      onFoot knock              sand barriers ring cement          slider newBlade bed
/* 1 */  {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     n,    y,     0.0f, n,    n,   y,      nullptr,        A::Barrels,       G::None,          O::None,          S::BusinessMan,   n, K::Nothing,        n, n, n, J::None,            y, n, B::Idle},
/* 2 */  {M::Bulldozer,    H::TyreChange,    n, kFol, P::Driving,        C::WhenTaskDone,     n,  n,    y,     n,    n,     1.0f, y,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            n, n, B::Idle},
/* 3 */  {M::DumperTruck,  H::PickingObject, n, kFor, P::Driving,        C::WhenTaskDone,     y,  n,    n,     y,    n,     0.0f, n,    n,   y,      nullptr,        A::ForkLift,      G::None,          O::None,          S::BusinessMan2,  y, K::Nothing,        n, n, n, J::OneBarrelOnFoot, y, n, B::Off},
/* 4 */  {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     n,    y,     0.0f, n,    n,   y,      nullptr,        A::Barrels,       G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            y, n, B::Off},
/* 5 */  {M::Bulldozer,    H::None,          n, kBus, P::BulldozerBlade, C::DemolishThenPark, y,  n,    y,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan,   n, K::BladeCutsBushes, n, n, n, J::None,            y, n, B::Idle},
/* 6 */  {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::None,             y,  n,    n,     n,    n,     0.4f, n,    y,   y,      nullptr,        A::NoTopCollider, G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            y, n, B::Idle},
/* 7 */  {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     y,    n,     0.0f, n,    n,   y,      nullptr,        A::DoorStill,     G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        y, n, n, J::None,            y, n, B::MeshHidden},
/* 8 */  {M::Bulldozer,    H::None,          n, kFol, P::BulldozerBlade, C::WhenTaskDone,     y,  n,    y,     n,    n,     0.0f, n,    n,   y,      kStonesNotice,  A::Closed,        G::None,          O::None,          S::BusinessMan2,  n, K::Stones,         n, y, n, J::None,            y, n, B::Idle},
/* 9 */  {M::Bulldozer,    H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     n,    n,     0.4f, n,    n,   y,      nullptr,        A::DoorStill,     G::None,          O::FourMachines,  S::Driver,        n, K::Nothing,        n, n, n, J::None,            n, n, B::MeshHidden},
/* 10 */ {M::Excavator,    H::Bricks,        y, kWal, P::ExcavatorArm,   C::DemolishThenPark, y,  n,    n,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan,   n, K::ExcavatorWalls, n, n, n, J::None,            y, n, B::Idle},
/* 11 */ {M::Bulldozer,    H::None,          n, kFol, P::BulldozerBlade, C::WhenTaskDone,     y,  n,    n,     y,    n,     0.0f, n,    n,   n,      kBlockersNotice, A::Closed,       G::None,          O::None,          S::BusinessMan,   n, K::Nothing,        n, y, y, J::None,            y, n, B::Idle},
/* 12 */ {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    y,     n,    y,     0.0f, n,    n,   y,      nullptr,        A::CargoBehind,   G::RoadBlockers,  O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            y, n, B::Idle},
/* 13 */ {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     n,    y,     0.0f, n,    n,   y,      nullptr,        A::CargoBehind,   G::WoodDrums,     O::None,          S::BusinessMan,   n, K::Nothing,        n, n, n, J::None,            y, n, B::Idle},
/* 14 */ {M::Excavator,    H::None,          n, kFol, P::ExcavatorArm,   C::WhenTaskDone,     y,  n,    n,     n,    n,     0.4f, n,    n,   y,      nullptr,        A::NoTopCollider, G::None,          O::TruckToLoad,   S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            y, n, B::CountsLoads},
/* 15 */ {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    y,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::DoorStill,     G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        y, n, n, J::None,            y, n, B::MeshHidden},
/* 16 */ {M::Bulldozer,    H::None,          n, kBus, P::BulldozerBlade, C::DemolishThenPark, y,  n,    n,     y,    n,     0.0f, n,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan,   n, K::BladeCutsBushes, n, n, n, J::None,            y, n, B::Idle},
/* 17 */ {M::Bulldozer,    H::Bricks,        n, kWal, P::BulldozerBlade, C::DemolishThenPark, y,  n,    n,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan,   n, K::NewBladeWalls,  n, n, n, J::None,            y, y, B::Idle},
/* 18 */ {M::DumperTruck,  H::None,          n, kFol, P::Driving,        C::WhenTaskDone,     y,  n,    n,     n,    y,     0.0f, n,    n,   y,      nullptr,        A::CargoBehind,   G::Bricks,        O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::None,            y, n, B::Idle},
/* 19 */ {M::DumperTruck,  H::PickingObject, n, kFor, P::ForkLifter,     C::WhenTaskDone,     y,  n,    n,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::ForkLift,      G::None,          O::None,          S::BusinessMan2,  n, K::Nothing,        n, n, n, J::ThreeBarrels,    y, n, B::Off},
/* 20 */ {M::Bulldozer,    H::Bricks,        n, kWal, P::BulldozerBlade, C::DemolishThenPark, y,  y,    n,     n,    n,     0.0f, n,    n,   y,      nullptr,        A::Closed,        G::None,          O::None,          S::BusinessMan,   n, K::RamWalls,       n, n, n, J::None,            y, n, B::Idle},
}};
// clang-format on
static_assert(kTable.size() == keys::kLastLevel, "one row per level");

// A level number outside 1..20 (a store never written) gets a row that does nothing.
inline constexpr LevelRules kNoLevel{M::DumperTruck, H::None,  n, nullptr, P::Driving, C::None, y, n, n, n, n, 0.0f, n, n, y,
                                     nullptr,        A::Closed, G::None, O::None, S::BusinessMan, n, K::Nothing,
                                     n,              n,         n,       J::None, y,              n, B::Idle};
}  // namespace level_rules

constexpr bool IsLevel(int level) { return level >= keys::kFirstLevel && level <= keys::kLastLevel; }

constexpr const LevelRules& RulesOf(int level) {
  return IsLevel(level) ? level_rules::kTable[level - 1] : level_rules::kNoLevel;
}

// The row of the level being played, as stored now.
inline const LevelRules& CurrentRules() { return RulesOf(keys::CurrentLevel()); }

}  // namespace gw
