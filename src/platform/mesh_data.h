#pragma once
// A triangle mesh as plain arrays, shared by drawing and mesh colliders. Three indices per
// triangle; normals and uvs are optional (empty, or one per vertex).
#include <vector>

#include "platform/math.h"

namespace gw {

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<unsigned> indices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
};

}  // namespace gw
