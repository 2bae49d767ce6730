/*
 * Describes a terrain by its data pointer, size and resolution, so changing one makes the
 * parameters compare unequal, while editing heights does not.
 */
#include "platform/physics/terrain_collider.h"

namespace gw {

void TerrainCollider::Describe(Reflection<TerrainCollider>& r) {
  r.inherit<Collider>().field("terrainData", &TerrainCollider::terrainData);
}

ShapeParams TerrainCollider::shapeParams() const {
  ShapeParams s;
  s.kind = ShapeKind::Terrain;
  s.terrain = terrainData.get();
  if (terrainData) {
    s.size = terrainData->size();
    s.direction = terrainData->heightmapResolution();
  }
  return s;
}

GW_REGISTER_COMPONENT(TerrainCollider)

}  // namespace gw
