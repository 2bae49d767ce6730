#pragma once
// Draws a terrain at its object's position (the map's corner): the height map as a surface,
// coloured by the weight map's layers, each layer a material (colour, texture tiled
// `mainTextureScale` times across the terrain). Layer 1 is the dug earth.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/physics/terrain_data.h"
#include "platform/render/material.h"

namespace gw {

class TerrainRenderer : public Behaviour {
 public:
  static constexpr int kMaxLayers = 4;
  std::shared_ptr<TerrainData> terrainData;  // nothing is drawn without it
  std::vector<std::shared_ptr<Material>> layers;

  static void Describe(Reflection<TerrainRenderer>& r);
  void OnEnable() override;
  void OnDisable() override;

  // Enabled terrain renderers on active objects, in enabling order.
  static const std::vector<TerrainRenderer*>& All();
};

}  // namespace gw
