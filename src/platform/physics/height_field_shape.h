#pragma once
// Bullet's height field over the game's height array, with a ray accelerator that can be
// brought up to date for an edited rectangle alone: rebuilding all of it would make every dig
// stamp cost as much as the whole map.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace gw::bullet {

class HeightFieldShape : public btHeightfieldTerrainShape {
 public:
  static constexpr int kChunk = 16;  // samples per accelerator cell

  HeightFieldShape(int samples, const float* heights);
  // Samples x0..x1, z0..z1 (inclusive) have changed.
  void RefreshAccelerator(int x0, int z0, int x1, int z1);
  // Hands on only the triangles that reach into the box's height range too: a machine whose
  // footprint covers many cells of flat ground above which it stands is tested against none.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override;

 private:
  // Whether the ground under the box (a local box, as processAllTriangles takes it) reaches into
  // its height range anywhere.
  bool GroundWithinHeights(const btVector3& aabbMin, const btVector3& aabbMax) const;
};

}  // namespace gw::bullet
