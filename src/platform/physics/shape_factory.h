#pragma once
// Builds the Bullet shape of a collider from its parameters and its object's world scale.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/shape_params.h"

namespace gw::bullet {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;  // read by a concave mesh shape
  btTransform offset = btTransform::getIdentity();  // the shape's frame in the collider object's frame
  float volume = 0;  // weight of the shape in an automatic centre of mass
  btVector3 middle{0, 0, 0};  // middle of the shape's box, in the shape's frame
};

// `onBody`: the shape moves with a rigid body, so a concave mesh becomes its convex hull.
// The shape is null when there is nothing to collide with (no mesh, no terrain data).
// `layer` is stored in the shape's user index for per-shape layer filtering.
BuiltShape BuildShape(const ShapeParams& params, const Vector3& scale, bool onBody, int layer);

}  // namespace gw::bullet
