/*
 * Forwards the static physics calls to the live world, looked up afresh on every call, and
 * supplies a neutral answer when there is none. The hit accessors work from the collider alone.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace gw {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
// Searches upward from the collider at the time of the call, so the answer can change after the
// cast.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask) {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Without a world hit is left untouched, so callers must check the result first.
  return w && w->Raycast(origin, direction, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Without a world the setting is dropped, not kept for a later one.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  // The fallback is ordinary downward gravity along y.
  return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

}  // namespace gw
