#include "tasks/worker_errand.h"
#include "level/set_shown.h"

#include "level/gameplay_controller.h"
#include "level/level_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"

namespace gw {

namespace {

// The excavator's drive controller answers by name; the newest one is the machine in play.
void CallDriveController(const char* operation, const json& arg) {
  const TypeInfo* type = TypeRegistry::Find("CarController");
  const MethodEntry* method = type ? type->FindMethod(operation) : nullptr;
  Behaviour* controller = nullptr;
  if (method)
    for (Behaviour* c : Engine::Get().FindComponents("CarController"))
      if (&c->type() == type) controller = c;
  if (!controller) {
    log::Debug("WorkerAI: no drive controller for {}", operation);
    return;
  }
  method->invoke(*controller, arg);
}

}  // namespace

void WorkerAI::Describe(Reflection<WorkerAI>& r) {
  r.field("OilCan", &WorkerAI::OilCan).field("DriverMan", &WorkerAI::DriverMan).field("OneTime", &WorkerAI::OneTime);
}
GW_REGISTER_COMPONENT(WorkerAI)

void WorkerAI::Start() {
  // Level 3's worker runs no errand.
  if (Prefs::GetInt(keys::kPlayLevelNumber) == 3) return;
  DriverMan = GameObject::FindWithTag("driver");
  OneTime = true;
  SetShown(DriverMan, false, "driver in the cab");
}

void WorkerAI::OnTriggerEnter(Collider* other) {
  GameObject* touched = other->gameObject();
  log::Error("{}", touched->tag);
  if (!touched->CompareTag("destination")) return;
  GameMangere* gm = GameMangere::instance;
  if (OneTime) {
    SetShown(OilCan, true, "OilCan");
    if (gm) gm->AlertNotifyFunc(" Now Go Towards Excavator ");
    Destroy(touched);
    CallDriveController("showDestination", json());
    OneTime = false;
  } else {
    SetShown(DriverMan, true, "driver in the cab");
    Destroy(touched);
    CallDriveController("PlayerHealth", json(300));
    if (gm)
      gm->WorkingManOff();
    else
      log::Debug("WorkerAI: no gameplay controller to end the errand");
  }
}

}  // namespace gw
