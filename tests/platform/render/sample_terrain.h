#pragma once
// Terrain data for drawing tests: gentle hills around a flat middle, two texture layers.
#include <cmath>
#include <memory>

#include "platform/physics/terrain_data.h"

namespace gw::test {

inline std::shared_ptr<TerrainData> HillyTerrain(int resolution, Vector3 size) {
  auto data = std::make_shared<TerrainData>(resolution, size, 0.1f, resolution, 2);
  HeightGrid h(resolution, resolution);
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x) {
      float u = static_cast<float>(x) / (resolution - 1) - 0.5f, v = static_cast<float>(z) / (resolution - 1) - 0.5f;
      float edge = std::max(0.0f, std::sqrt(u * u + v * v) - 0.2f);
      h.at(z, x) = 0.1f + edge * edge * 2.0f + 0.01f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
    }
  data->SetHeights(0, 0, h);
  return data;
}

// Gives a square of the weight map layer weights 1 − t and t, and lowers it by `depth`, as a dig does.
inline void Dig(TerrainData& data, int x0, int z0, int width, float t, float depth = 0) {
  AlphaGrid weights = data.GetAlphamaps(x0, z0, width, width);
  HeightGrid heights = data.GetHeights(x0, z0, width, width);
  for (int r = 0; r < width; ++r)
    for (int c = 0; c < width; ++c) {
      weights.at(r, c, 0) = 1 - t;
      weights.at(r, c, 1) = t;
      heights.at(r, c) -= depth;
    }
  data.SetAlphamaps(x0, z0, weights);
  data.SetHeights(x0, z0, heights);
}

}  // namespace gw::test
