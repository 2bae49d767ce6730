#include "platform/physics/height_field_shape.h"

#include <algorithm>

namespace gw::bullet {

HeightFieldShape::HeightFieldShape(int samples, const float* heights)
    : btHeightfieldTerrainShape(samples, samples, heights, btScalar(0), btScalar(1), 1, false) {
  buildAccelerator(kChunk);
}

bool HeightFieldShape::GroundWithinHeights(const btVector3& aabbMin, const btVector3& aabbMax) const {
  if (m_vboundsGrid.size() == 0) return true;
  // The cells the box covers, found as Bullet finds them (one cell of slack on every side).
  const btVector3 inverseScale(1 / m_localScaling.x(), 1 / m_localScaling.y(), 1 / m_localScaling.z());
  int low[3], high[3];
  quantizeWithClamp(low, aabbMin * inverseScale + m_localOrigin, 0);
  quantizeWithClamp(high, aabbMax * inverseScale + m_localOrigin, 1);
  const int x0 = std::max(0, low[0] - 1), x1 = std::min(m_heightStickWidth - 1, high[0] + 1);
  const int z0 = std::max(0, low[2] - 1), z1 = std::min(m_heightStickLength - 1, high[2] + 1);
  if (x0 > x1 || z0 > z1) return false;
  Range raw = m_vboundsGrid[x0 / kChunk + z0 / kChunk * m_vboundsGridWidth];
  for (int cz = z0 / kChunk; cz <= std::min(m_vboundsGridLength - 1, z1 / kChunk); ++cz)
    for (int cx = x0 / kChunk; cx <= std::min(m_vboundsGridWidth - 1, x1 / kChunk); ++cx) {
      const Range& r = m_vboundsGrid[cx + cz * m_vboundsGridWidth];
      raw.min = std::min(raw.min, r.min);
      raw.max = std::max(raw.max, r.max);
    }
  // A vertex stands at (height - origin) * scale, as getVertex places it.
  const btScalar a = (raw.min - m_localOrigin.y()) * m_localScaling.y();
  const btScalar b = (raw.max - m_localOrigin.y()) * m_localScaling.y();
  return std::max(a, b) >= aabbMin.y() && std::min(a, b) <= aabbMax.y();
}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
  // Bullet walks every cell under the box; the accelerator's height ranges tell at once when no
  // triangle there can reach the box, and the filter below would drop them all.
  if (!GroundWithinHeights(aabbMin, aabbMax)) return;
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
