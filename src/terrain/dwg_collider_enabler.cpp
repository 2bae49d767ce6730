#include "terrain/dwg_collider_enabler.h"

#include "common/level_keys.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"
#include "terrain/wall_rules.h"
#include "terrain/wall_support.h"

namespace gw {

namespace {
constexpr float kRamForce = 500;
constexpr float kRamRadius = 5;
constexpr float kLooseDrag = 2;
constexpr float kGoneAfter = 1;  // seconds

int Level() { return keys::CurrentLevel(); }
}  // namespace

void DWGColliderEnabler::Describe(Reflection<DWGColliderEnabler>& r) { r.field("Rbody", &DWGColliderEnabler::Rbody); }
GW_REGISTER_COMPONENT(DWGColliderEnabler)

void DWGColliderEnabler::Start() {
  const WallRules& rules = WallRulesFor(Level());
  if (!rules.enableCollider) return;
  if (auto* c = GetComponent<Collider>()) {
    c->SetEnabled(true);
    if (rules.colliderTrigger) c->isTrigger = true;
  }
}

void DWGColliderEnabler::OnTriggerEnter(Collider* other) {
  // Knocked pieces and fallen rubble are not in the wall any more.
  if (!gameObject()->CompareTag(tags::kDestructible)) return;
  const WallRules& rules = WallRulesFor(Level());
  const int layer = other->gameObject()->layer;
  GameMangere* gm = GameMangere::instance;
  if (rules.bladeCuts && layer == kBladeLayer && gm && gm->shovelValueExact) Cut();
  else if (rules.ramKnocks && layer == kBreakerLayer) Blast(*other);
}

// The blade takes a bush away: it vanishes where it stood.
void DWGColliderEnabler::Cut() {
  if (auto* rb = GetComponent<Rigidbody>()) rb->isKinematic = true;
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
  // Hidden, it must not be touched, counted or destroyed again.
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
  gameObject()->SetTag(tags::kUntagged);
  LoosenUnheldBricks(*gameObject());
  if (GameMangere::instance) GameMangere::instance->LevelComplete();
  Destroy(gameObject(), kGoneAfter);
}

void DWGColliderEnabler::Blast(const Collider& other) {
  log::Debug("Collision");
  const Vector3 here = transform()->position();
  // Where the part touched: the point of its box nearest to the brick; from inside the box,
  // the part's middle, so the push always has a direction.
  const Bounds part = other.bounds();
  Vector3 touch = glm::clamp(here, part.min(), part.max());
  if (glm::length(touch - here) < 1e-4f) touch = part.center;
  if (auto* rb = GetComponent<Rigidbody>()) {
    rb->isKinematic = false;
    rb->mass = 1;
    rb->AddExplosionForce(kRamForce, touch, kRamRadius);
    rb->drag = kLooseDrag;
  }
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
  gameObject()->SetTag(tags::kUntagged);
  LoosenUnheldBricks(*gameObject());
  if (GameMangere::instance) GameMangere::instance->LevelComplete();
  Destroy(gameObject(), kGoneAfter);
}

}  // namespace gw
