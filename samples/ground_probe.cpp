/*
 * Samples the active terrain under a list of world points on every update, giving the ground
 * height and the share of the dug layer at each.
 */
#include "ground_probe.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/terrain_data.h"
#include "platform/transform.h"
#include "terrain/stamp_patch.h"
#include "terrain/texture_changer.h"

namespace gw {

void GroundProbe::Describe(Reflection<GroundProbe>& r) {
  r.field("points", &GroundProbe::points).field("heights", &GroundProbe::heights).field("dugEarth", &GroundProbe::dugEarth);
}
GW_REGISTER_COMPONENT(GroundProbe)

namespace {
// The sample of a map of `samples` across `size` metres nearest to `at` metres from its corner.
int Nearest(float at, float size, int samples, bool corners) {
  const float cells = static_cast<float>(corners ? samples - 1 : samples);
  // Height samples sit on cell corners, paint samples at cell centres, hence the half. Over 256 m,
  // 10.4 m gives height sample 10 of 257, and paint sample 10 of 256 from 9.9.
  const float f = at / size * cells - (corners ? 0.0f : 0.5f);
  // Points off the map take the nearest edge sample.
  return std::clamp(static_cast<int>(std::lround(f)), 0, samples - 1);
}
}  // namespace

void GroundProbe::Update() {
  // Cleared before the terrain check, so without a terrain both lists end up empty.
  heights.clear();
  dugEarth.clear();
  ActiveTerrain terrain = FindActiveTerrain();
  if (!terrain.data || !terrain.corner) return;
  const TerrainData& data = *terrain.data;
  const Vector3 corner = terrain.corner->position(), size = data.size();
  for (const Vector3& p : points) {
    const Vector3 local = p - corner;
    const int hx = Nearest(local.x, size.x, data.heightmapResolution(), true);
    const int hz = Nearest(local.z, size.z, data.heightmapResolution(), true);
    heights.push_back(corner.y + data.GetHeight(hx, hz));
    const int ax = Nearest(local.x, size.x, data.alphamapWidth(), false);
    const int az = Nearest(local.z, size.z, data.alphamapHeight(), false);
    const bool hasDugLayer = data.alphamapLayers() > TextureChanger::kDugLayer;
    // A map lacking the layer still adds 0, keeping both lists in step with points.
    dugEarth.push_back(hasDugLayer ? data.GetAlphamaps(ax, az, 1, 1).at(0, 0, TextureChanger::kDugLayer) : 0.0f);
  }
}

}  // namespace gw
