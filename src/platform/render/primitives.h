#pragma once
// The built-in shapes, sized like the usual editor primitives: "box" 1×1×1, "sphere" 1 across,
// "cylinder" and "capsule" 1 across and 2 tall (along y), "plane" 10×10 facing up; all centred
// on the origin. Triangles wind so that cross(b − a, c − a) points out of the shape.
// Shapes for props and machines: "cone" (a traffic cone, 1 across at the foot and 1 tall),
// "bevel_box" (the box with its edges cut), "tyre" (1 across, 1 wide along y, treaded),
// "half_sphere" (1 across, 0.5 tall), "wedge" (a box whose top slopes down to half height at
// +z) and "gem" (a faceted ball 1 across).
#include <memory>
#include <string>

#include "platform/mesh_data.h"

namespace gw {

class Primitives {
 public:
  // One shared mesh per name; null for a name that is no primitive.
  static std::shared_ptr<MeshData> Get(const std::string& name);
  // The primitive's name, or "" for a mesh built elsewhere.
  static std::string NameOf(const MeshData* mesh);
  // Fills in normals (smooth, from the faces) and uvs (zero) where a mesh built in code has none.
  static void CompleteNormals(MeshData& mesh);
};

}  // namespace gw
