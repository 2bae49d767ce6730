#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "platform/math.h"

namespace gw {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

}  // namespace gw
