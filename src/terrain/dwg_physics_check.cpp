#include "terrain/dwg_physics_check.h"

#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace gw {

void DWGPhysicsCheck::Describe(Reflection<DWGPhysicsCheck>& r) {
  r.field("timer", &DWGPhysicsCheck::timer).field("sleeping", &DWGPhysicsCheck::sleeping);
}
GW_REGISTER_COMPONENT(DWGPhysicsCheck)

void DWGPhysicsCheck::FixedUpdate() {
  auto* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  if (!rb->IsSleeping()) {
    sleeping = false;
    timer = 0;
    return;
  }
  if (sleeping) return;
  timer += Time::fixedDeltaTime;
  if (timer > kRestSeconds) {
    rb->isKinematic = true;
    sleeping = true;
    timer = 0;
  }
}

}  // namespace gw
