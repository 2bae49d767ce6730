/*
 * On Awake, hashes the object's position into a child index and activates that child alone, with
 * no random state or saved choice involved.
 */
#include "platform/one_of_children.h"

#include <cmath>
#include <cstdint>

#include "platform/game_object.h"

namespace gw {

void OneOfChildren::Describe(Reflection<OneOfChildren>&) {}
GW_REGISTER_COMPONENT(OneOfChildren)

int OneOfChildren::Pick(const Vector3& p, int count) {
  // Avoids a modulo by zero; -1 matches no child.
  if (count <= 0) return -1;
  // Whole decimetres, hashed: nearby places differ, the same place always agrees.
  auto cell = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 10))); };
  // Coordinates of 1.22 and 1.24 both round to 12 and hash alike, while 1.26 gives 13.
  uint32_t h = cell(p.x) * 73856093u ^ cell(p.y) * 19349663u ^ cell(p.z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h % static_cast<uint32_t>(count));
}

void OneOfChildren::Awake() {
  Transform& t = *transform();
  const int keep = Pick(t.position(), t.childCount());
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject()->SetActive(i == keep);
}

}  // namespace gw
