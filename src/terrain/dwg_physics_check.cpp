/*
 * FixedUpdate times unbroken sleep and freezes the body, and OnCollisionEnter undoes only a freeze
 * made here, clearing the timer so the wait starts afresh.
 */
#include "terrain/dwg_physics_check.h"

#include "platform/physics/collision.h"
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
    // A body that was already kinematic does not count as frozen here, so collisions leave it
    // fixed; an earlier freeze stays remembered.
    frozeIt_ = frozeIt_ || !rb->isKinematic;
    rb->isKinematic = true;
    sleeping = true;
    timer = 0;
  }
}

void DWGPhysicsCheck::OnCollisionEnter(const Collision& collision) {
  auto* rb = GetComponent<Rigidbody>();
  // Contacts with bodiless colliders or kinematic bodies never thaw the piece.
  if (!frozeIt_ || !rb || !collision.rigidbody || collision.rigidbody->isKinematic) return;
  if (glm::length(collision.relativeVelocity) < kThawSpeed) return;
  frozeIt_ = false;
  rb->isKinematic = false;
  rb->WakeUp();
  sleeping = false;
  timer = 0;
}

}  // namespace gw
