#include "platform/physics/height_field_shape.h"

#include <algorithm>

namespace gw::bullet {

HeightFieldShape::HeightFieldShape(int samples, const float* heights)
    : btHeightfieldTerrainShape(samples, samples, heights, btScalar(0), btScalar(1), 1, false) {
  buildAccelerator(kChunk);
}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
  struct WithinHeights : btTriangleCallback {
    btTriangleCallback* next;
    btScalar low, high;
    void processTriangle(btVector3* t, int part, int index) override {
      const btScalar top = std::max({t[0].y(), t[1].y(), t[2].y()});
      const btScalar bottom = std::min({t[0].y(), t[1].y(), t[2].y()});
      if (top >= low && bottom <= high) next->processTriangle(t, part, index);
    }
  } filter;
  filter.next = callback;
  filter.low = aabbMin.y();
  filter.high = aabbMax.y();
  btHeightfieldTerrainShape::processAllTriangles(&filter, aabbMin, aabbMax);
}

void HeightFieldShape::RefreshAccelerator(int x0, int z0, int x1, int z1) {
  if (m_vboundsGrid.size() == 0) return;
  // A cell covers its own samples and the first of the next cell, so a sample on a cell border
  // belongs to both.
  const int cx0 = std::max(0, (x0 - 1) / kChunk), cz0 = std::max(0, (z0 - 1) / kChunk);
  const int cx1 = std::min(m_vboundsGridWidth - 1, x1 / kChunk), cz1 = std::min(m_vboundsGridLength - 1, z1 / kChunk);
  for (int cz = cz0; cz <= cz1; ++cz)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const int sx = cx * kChunk, sz = cz * kChunk;
      Range r(getRawHeightFieldValue(sx, sz), getRawHeightFieldValue(sx, sz));
      for (int z = sz; z <= std::min(sz + kChunk, m_heightStickLength - 1); ++z)
        for (int x = sx; x <= std::min(sx + kChunk, m_heightStickWidth - 1); ++x) {
          btScalar h = getRawHeightFieldValue(x, z);
          r.min = std::min(r.min, h);
          r.max = std::max(r.max, h);
        }
      m_vboundsGrid[cx + cz * m_vboundsGridWidth] = r;
    }
}

}  // namespace gw::bullet
