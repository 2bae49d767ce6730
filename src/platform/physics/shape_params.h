#pragma once
// Everything a collider's physical shape is built from. The physics world rebuilds a shape
// when the values it was built from no longer equal the collider's current ones.
#include "platform/math.h"

namespace gw {

struct MeshData;
class TerrainData;

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

struct ShapeParams {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};  // box size; terrain size
  float radius = 0;
  float height = 0;
  int direction = 1;      // capsule axis (0 x, 1 y, 2 z); terrain resolution
  bool convex = false;
  const MeshData* mesh = nullptr;
  const TerrainData* terrain = nullptr;

  bool operator==(const ShapeParams&) const = default;
};

}  // namespace gw
