#include "level/snow_cover.h"

#include "common/level_keys.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"

namespace gw {

namespace {
// Where a block stacked on this one would be: a little above the snow, away from the blocks beside.
constexpr float kProbeHeight = 0.1f;
constexpr float kProbeRadius = 0.04f;
}  // namespace

void SnowCover::Describe(Reflection<SnowCover>& r) { r.field("onTopOnly", &SnowCover::onTopOnly); }
GW_REGISTER_COMPONENT(SnowCover)

// The menu writes the mode before the play scene loads, so it holds for the whole scene.
void SnowCover::Awake() { gameObject()->SetActive(keys::CurrentMode() != 0); }

void SnowCover::Start() {
  if (!onTopOnly) return;
  Transform* under = transform()->parent();
  Vector3 probe = transform()->position() + Vector3(0, kProbeHeight, 0);
  for (Collider* c : Physics::OverlapSphere(probe, kProbeRadius))
    if (!c->isTrigger && c->transform() != under) {
      gameObject()->SetActive(false);
      return;
    }
}

}  // namespace gw
