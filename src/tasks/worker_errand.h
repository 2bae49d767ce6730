#pragma once
// The worker on foot of level 10's fuel errand: the driver leaves the cab, the worker walks to
// the fuel can, carries it back to the excavator, refuels it and drives on.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class WorkerAI : public Behaviour {
 public:
  static void Describe(Reflection<WorkerAI>& r);

  Ref<GameObject> OilCan;     // carried by the worker, hidden until picked up
  Ref<GameObject> DriverMan;  // the driver in the excavator's cab
  bool OneTime = false;       // the can is still to be picked up

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace gw
