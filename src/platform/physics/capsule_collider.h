#pragma once
#include "platform/physics/collider.h"

namespace gw {

class CapsuleCollider : public Collider {
 public:
  static void Describe(Reflection<CapsuleCollider>& r);

  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // the long axis: 0 x, 1 y, 2 z

  ShapeParams shapeParams() const override;
};

}  // namespace gw
