/*
 * Counts loads poured into the bed and grows the heap in timed steps. The trigger callbacks note
 * in `onetime` that tool sand is inside; Update counts it once the digger's `sandfill` shows a
 * pour, then clears the flag, so the next load needs a new entry. The fill runs through
 * SandFilling, which starts itself anew for each step and keeps its progress in `counter`.
 */
#include "machines/dumper_truck_tasks.h"

#include "level/gameplay_controller.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "machines/excavator_diging.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "common/tags.h"

namespace gw {

namespace {

constexpr float kFillStep = 2;  // heap scale per fill step, on every axis
constexpr float kFillCounterStep = 0.01f;

}  // namespace

void DumperTruckTasks::Describe(Reflection<DumperTruckTasks>& r) {
  r.field("DumperSand", &DumperTruckTasks::DumperSand)
      .field("fillingSpeedCounter", &DumperTruckTasks::fillingSpeedCounter)
      .field("counter", &DumperTruckTasks::counter)
      .field("onetime", &DumperTruckTasks::onetime)
      .field("PocketCounter", &DumperTruckTasks::PocketCounter)
      .method("DumperSandScale", &DumperTruckTasks::DumperSandScale)
      .method("DumperSandFilling", &DumperTruckTasks::DumperSandFilling);
}

void DumperTruckTasks::OnEnable() {
  onetime = false;
  PocketCounter = 0;
  const BedTrigger bed = CurrentRules().bedTrigger;
  if (bed == BedTrigger::MeshHidden) {
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  }
  if (bed == BedTrigger::Off) gameObject()->SetActive(false);
  // Only a level that pours into the bed wants the trigger; elsewhere it would meet every zone
  // the truck drives through.
  if (auto* trigger = GetComponent<Collider>()) trigger->SetEnabled(bed == BedTrigger::CountsLoads);
}

void DumperTruckTasks::OnTriggerEnter(Collider* other) {
  if (other->gameObject()->CompareTag(tags::kToolSand)) onetime = true;
}

void DumperTruckTasks::OnTriggerExit(Collider* other) {
  if (other->gameObject()->CompareTag(tags::kToolSand)) onetime = false;
}

void DumperTruckTasks::Update() {
  if (CurrentRules().bedTrigger != BedTrigger::CountsLoads || !onetime) return;
  ExcavatorDiging* digger = ExcavatorDiging::insance;
  if (!digger || !digger->sandfill) return;
  GameMangere* gm = GameMangere::instance;
  // `onetime` stays set here, so the load is still waiting and can count once the controller
  // exists.
  if (!gm) return missing_.Report(*gameObject(), "gameplay controller");
  PocketCounter += 1;
  Slider* bar = gm->fillBarSandBlocker ? gm->fillBarSandBlocker->GetComponent<Slider>() : nullptr;
  // The first load takes the counter from 0 to 1 and then to 2, which the bar shows; the second
  // makes it 3 and ends the level without another fill.
  if (PocketCounter < 3) {
    SetShown(gm->fillBarSandBlocker, true, "fillBarSandBlocker");
    PocketCounter += 1;
    if (bar) bar->value = static_cast<float>(PocketCounter);
    DumperSandScale();
    DumperSandFilling();
  } else {
    SetShown(gm->fillBarSandBlocker, false, "fillBarSandBlocker");
    gm->TaskComplete = true;
    gm->LevelComplete();
  }
  onetime = false;
}

void DumperTruckTasks::DumperSandScale() { SetShown(DumperSand, true, "DumperSand"); }

void DumperTruckTasks::DumperSandFilling() { StartRoutine(SandFilling(0.3f)); }

Routine DumperTruckTasks::SandFilling(float value) {
  co_await WaitForSeconds(0.01f);
  SetShown(DumperSand, true, "DumperSand");
  fillingSpeedCounter = kFillStep;
  counter += kFillCounterStep;
  if (DumperSand) DumperSand->transform().localScale += Vector3(fillingSpeedCounter);
  // Starting at 0, about 30 steps of 0.01 reach 0.3, adding about 60 to the heap's scale on each
  // axis.
  if (counter >= value) {
    // Cleared so that the next fill runs its full length.
    counter = 0;
    StopAllRoutines();
    co_return;
  }
  StartRoutine(SandFilling(0.3f));
}

}  // namespace gw

using gw::DumperTruckTasks;
GW_REGISTER_COMPONENT(DumperTruckTasks)
