#include "terrain/wall_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/tags.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "terrain/dwg_collider_enabler.h"

namespace gw {

namespace {

// How far apart two faces may be and still touch, and how much two bricks must overlap
// side-on for the lower one to carry the upper.
constexpr float kTouch = 0.05f;
constexpr float kOverlap = 0.02f;

// A standing brick in the wall's own frame.
struct Brick {
  GameObject* go;
  BoxCollider* box;
  Vector3 centre;  // in the wall's frame
  Vector3 half;    // half extents, in the wall's frame
  bool held = false;
};

bool Standing(GameObject& go) {
  if (!go.activeInHierarchy() || !go.CompareTag(tags::kDestructible)) return false;
  if (!go.GetComponent<DWGColliderEnabler>()) return false;
  auto* rb = go.GetComponent<Rigidbody>();
  return rb && rb->isKinematic;
}

bool Carries(const Brick& below, const Brick& above) {
  const float gap = (above.centre.y - above.half.y) - (below.centre.y + below.half.y);
  if (std::abs(gap) > kTouch) return false;
  const float dx = below.half.x + above.half.x - std::abs(above.centre.x - below.centre.x);
  const float dz = below.half.z + above.half.z - std::abs(above.centre.z - below.centre.z);
  return dx > kOverlap && dz > kOverlap;
}

// Under the brick's bottom face lies something solid that is not a standing brick of the wall:
// the ground, or rubble.
bool OnSomethingElse(const Brick& b, const std::vector<Brick>& wall) {
  Transform& t = b.go->transform();
  const Vector3 bottom = t.parent()->TransformPoint(b.centre - Vector3(0, b.half.y, 0));
  const Vector3 down = -t.up();
  // From just inside the brick, so the brick's own box is not met.
  const Vector3 from = bottom - down * kTouch;
  for (const RaycastHit& hit : Physics::RaycastAll(from, down, 2 * kTouch)) {
    bool wallBrick = std::any_of(wall.begin(), wall.end(), [&](const Brick& o) { return o.box == hit.collider; });
    if (!wallBrick) return true;
  }
  return false;
}

void LetGo(Brick& b) {
  b.go->SetTag(tags::kUntagged);
  b.box->isTrigger = false;  // it lands on things now, rather than passing into them
  b.box->SetEnabled(true);
  auto* rb = b.go->GetComponent<Rigidbody>();
  rb->isKinematic = false;
  rb->mass = 1;
  rb->WakeUp();
}

}  // namespace

void LoosenUnheldBricks(GameObject& knocked) {
  Transform* wall = knocked.transform().parent();
  if (!wall) return;
  std::vector<Brick> bricks;
  for (Transform* child : wall->children()) {
    GameObject& go = *child->gameObject();
    auto* box = go.GetComponent<BoxCollider>();
    if (!box || !Standing(go)) continue;
    const Vector3 scale = child->localScale;
    bricks.push_back({&go, box, child->localPosition + box->center * scale, glm::abs(box->size * scale) * 0.5f});
  }
  // Bottom up: a brick is held by the ground under it or by a held brick it rests on. Only the
  // bricks just below can carry it; sorted by height, they lie right before it.
  std::sort(bricks.begin(), bricks.end(), [](const Brick& a, const Brick& b) { return a.centre.y < b.centre.y; });
  float tallest = 0;
  for (const Brick& b : bricks) tallest = std::max(tallest, b.half.y);
  for (size_t i = 0; i < bricks.size(); ++i) {
    Brick& b = bricks[i];
    const float lowest = b.centre.y - b.half.y - 2 * tallest - kTouch;
    for (size_t k = i; k-- > 0 && bricks[k].centre.y >= lowest && !b.held;) b.held = bricks[k].held && Carries(bricks[k], b);
    if (!b.held) b.held = OnSomethingElse(b, bricks);
  }
  for (Brick& b : bricks)
    if (!b.held) LetGo(b);
}

}  // namespace gw
