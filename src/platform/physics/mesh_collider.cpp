/*
 * Describes a mesh collider to reflection and to the shape builder, handing over a raw mesh
 * pointer that is null when no mesh is assigned.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/render/mesh_codec.h"

namespace gw {

void MeshCollider::Describe(Reflection<MeshCollider>& r) {
  r.inherit<Collider>().field("sharedMesh", &MeshCollider::sharedMesh).field("convex", &MeshCollider::convex);
}

ShapeParams MeshCollider::shapeParams() const {
  ShapeParams s;
  s.kind = ShapeKind::Mesh;
  s.mesh = sharedMesh.get();
  s.convex = convex;
  return s;
}

GW_REGISTER_COMPONENT(MeshCollider)

}  // namespace gw
