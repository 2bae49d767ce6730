#pragma once
#include "platform/physics/collider.h"

namespace gw {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  static void Describe(Reflection<SphereCollider>& r);

  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  ShapeParams shapeParams() const override;
};

}  // namespace gw
