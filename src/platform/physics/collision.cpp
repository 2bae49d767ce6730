/*
 * Resolves the other side's object and transform; gameObject stays the collider's own even when a
 * body above supplies the transform.
 */
#include "platform/physics/collision.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace gw {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const {
  if (rigidbody) return rigidbody->transform();
  return collider ? collider->transform() : nullptr;
}

}  // namespace gw
