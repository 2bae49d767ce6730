#pragma once
// A collider from a triangle list. Concave meshes serve static scenery only: on a rigid body the
// mesh is always wrapped in its convex hull. The world copies the mesh when it builds the shape;
// to change the shape, assign another mesh.
#include <memory>

#include "platform/mesh_data.h"
#include "platform/physics/collider.h"

namespace gw {

class MeshCollider : public Collider {
 public:
  static void Describe(Reflection<MeshCollider>& r);

  std::shared_ptr<MeshData> sharedMesh;
  bool convex = false;

  ShapeParams shapeParams() const override;
};

}  // namespace gw
