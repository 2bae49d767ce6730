/*
 * Exposes a capsule's center, radius, height and axis to reflection, on top of the base collider's
 * fields, and copies them into the parameters its physical shape is built from.
 */
#include "platform/physics/capsule_collider.h"

namespace gw {

void CapsuleCollider::Describe(Reflection<CapsuleCollider>& r) {
  r.inherit<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeParams CapsuleCollider::shapeParams() const {
  ShapeParams s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

GW_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace gw
