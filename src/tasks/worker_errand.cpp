/*
 * Runs an errand with two stops, told apart by the OneTime flag. Start hides the driver in the cab
 * and arms the flag. The first destination touched brings out the can and has the excavator's
 * drive model show where to go; the next one puts the driver back, refuels the machine and ends
 * the errand through the gameplay controller.
 */
#include "tasks/worker_errand.h"

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "machines/car_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"

namespace gw {

namespace {

constexpr float kRefuel = 300;  // the can's fuel, in seconds of work

// The excavator in play: the drive model that started last.
CarController* DriveModel(const char* why) {
  // A missing model is logged but still returned as null, so callers must test the result.
  if (!CarController::instance) log::Debug("WorkerAI: no excavator drive model to {}", why);
  return CarController::instance;
}

}  // namespace

void WorkerAI::Describe(Reflection<WorkerAI>& r) {
  r.field("OilCan", &WorkerAI::OilCan).field("DriverMan", &WorkerAI::DriverMan).field("OneTime", &WorkerAI::OneTime);
}
GW_REGISTER_COMPONENT(WorkerAI)

void WorkerAI::Start() {
  // The worker of a level that starts on foot runs no errand.
  if (CurrentRules().startsOnFoot) return;
  DriverMan = GameObject::FindWithTag(tags::kDriver);
  OneTime = true;
  SetShown(DriverMan, false, "driver in the cab");
}

void WorkerAI::OnTriggerEnter(Collider* other) {
  GameObject* touched = other->gameObject();
  log::Error("{}", touched->tag());
  if (!touched->CompareTag(tags::kDestination)) return;
  GameMangere* gm = GameMangere::instance;
  if (OneTime) {
    SetShown(OilCan, true, "OilCan");
    if (gm) gm->AlertNotifyFunc(" Now Go Towards Excavator ");
    // The destination is used up on contact; left in place, it could be touched again and pass for
    // the second stop.
    Destroy(touched);
    if (CarController* car = DriveModel("show the destination")) car->showDestination();
    OneTime = false;
  } else {
    SetShown(DriverMan, true, "driver in the cab");
    Destroy(touched);
    if (CarController* car = DriveModel("refuel")) car->PlayerHealth(kRefuel);
    if (gm)
      gm->WorkingManOff();
    else
      log::Debug("WorkerAI: no gameplay controller to end the errand");
  }
}

}  // namespace gw
