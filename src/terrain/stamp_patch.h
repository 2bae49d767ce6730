#pragma once
// Where a brush lands on a map: the dig point, taken relative to the terrain's corner, scaled
// to the map and clamped onto it, then the brush rectangle around it pulled inside the map and,
// for a brush larger than the map, clipped to it.
#include <memory>

#include "platform/math.h"

namespace gw {

class TerrainData;
class Transform;

struct StampPatch {
  int x0 = 0, z0 = 0;            // map sample of the patch's first column and row
  int brushX = 0, brushZ = 0;    // brush pixel that lands there
  int width = 0, height = 0;     // samples covered (0 when there is nothing to stamp)
};

// `local` is the dig point minus the terrain's position; `size` the terrain's size in metres;
// xRes × zRes the map's samples; w × h the brush's pixels.
StampPatch PlaceStamp(const Vector3& local, const Vector3& size, int xRes, int zRes, int w, int h);

// The terrain drawn now (the first shown terrain) and its corner; null data when none is shown.
struct ActiveTerrain {
  std::shared_ptr<TerrainData> data;
  Transform* corner = nullptr;
};
ActiveTerrain FindActiveTerrain();

}  // namespace gw
