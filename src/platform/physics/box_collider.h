#pragma once
#include "platform/physics/collider.h"

namespace gw {

class BoxCollider : public Collider {
 public:
  static void Describe(Reflection<BoxCollider>& r);

  Vector3 center{0, 0, 0};  // in the object's own frame, before scale
  Vector3 size{1, 1, 1};

  ShapeParams shapeParams() const override;
};

}  // namespace gw
