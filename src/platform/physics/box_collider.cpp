/*
 * Registers the box's center and size for reflection and hands them on as ShapeParams of kind Box.
 */
#include "platform/physics/box_collider.h"

namespace gw {

void BoxCollider::Describe(Reflection<BoxCollider>& r) {
  r.inherit<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ShapeParams BoxCollider::shapeParams() const {
  ShapeParams s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

GW_REGISTER_COMPONENT(BoxCollider)

}  // namespace gw
