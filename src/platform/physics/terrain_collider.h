#pragma once
// The ground of a level: a height field read in place from its TerrainData, so edits are felt
// by the next physics step and the next ray cast. Always static; its object's rotation and scale
// are ignored, and the field's corner sits at the object's position.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/terrain_data.h"

namespace gw {

class TerrainCollider : public Collider {
 public:
  static void Describe(Reflection<TerrainCollider>& r);

  std::shared_ptr<TerrainData> terrainData;

  ShapeParams shapeParams() const override;
};

}  // namespace gw
