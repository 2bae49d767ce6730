#include "terrain/stamp_patch.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/render/terrain_renderer.h"

namespace gw {

namespace {

float InverseLerp(float a, float b, float v) { return a == b ? 0 : Clamp((v - a) / (b - a), 0, 1); }

// One axis: the brush's first sample on the map, kept so the brush stays on the map when it
// fits and covers all of it when it does not.
void PlaceAxis(float local, float extent, int res, int brush, int* mapFirst, int* brushFirst, int* count) {
  const int centre = static_cast<int>(Lerp(0, static_cast<float>(res), InverseLerp(0, extent, local)));
  const int origin = std::clamp(centre - brush / 2, std::min(0, res - brush), std::max(0, res - brush));
  *mapFirst = std::max(0, origin);
  *brushFirst = *mapFirst - origin;
  *count = std::max(0, std::min(res, origin + brush) - *mapFirst);
}

}  // namespace

StampPatch PlaceStamp(const Vector3& local, const Vector3& size, int xRes, int zRes, int w, int h) {
  StampPatch p;
  PlaceAxis(local.x, size.x, xRes, w, &p.x0, &p.brushX, &p.width);
  PlaceAxis(local.z, size.z, zRes, h, &p.z0, &p.brushZ, &p.height);
  if (p.width == 0 || p.height == 0) p.width = p.height = 0;
  return p;
}

ActiveTerrain FindActiveTerrain() {
  for (TerrainRenderer* t : TerrainRenderer::All())
    if (t->terrainData) return {t->terrainData, t->transform()};
  return {};
}

}  // namespace gw
