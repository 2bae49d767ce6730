/*
 * Reflects a sphere collider's fields and packs its unscaled center and radius into ShapeParams;
 * the object's scale is not applied here.
 */
#include "platform/physics/sphere_collider.h"

namespace gw {

void SphereCollider::Describe(Reflection<SphereCollider>& r) {
  r.inherit<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ShapeParams SphereCollider::shapeParams() const {
  ShapeParams s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

GW_REGISTER_COMPONENT(SphereCollider)

}  // namespace gw
