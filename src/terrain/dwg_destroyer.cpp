/*
 * Start settles the radius and force once, while the level's blastIgnored rule is looked up at
 * each blast. Blast filters the colliders in its sphere, frees and throws each accepted piece,
 * then has the bricks above it checked for support. The tag carries the state between these steps:
 * a piece without it is passed over by later blasts.
 */
#include "terrain/dwg_destroyer.h"

#include "common/level_keys.h"
#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "terrain/wall_rules.h"
#include "terrain/wall_support.h"

namespace gw {

namespace {
constexpr float kLooseDrag = 2;
constexpr float kGoneAfter = 1;  // seconds

int Level() { return keys::CurrentLevel(); }
}  // namespace

void DWGDestroyer::Describe(Reflection<DWGDestroyer>& r) {
  r.field("radius", &DWGDestroyer::radius).field("force", &DWGDestroyer::force).field("onExcavator", &DWGDestroyer::onExcavator);
}
GW_REGISTER_COMPONENT(DWGDestroyer)

void DWGDestroyer::Start() {
  // Some levels tune the blast; the others keep the part's own values.
  const WallRules& rules = WallRulesFor(Level());
  if (rules.tunesBlast) {
    radius = rules.blastRadius;
    force = rules.blastForce;
  }
}

void DWGDestroyer::OnTriggerEnter(Collider*) { Blast(); }

void DWGDestroyer::Blast() {
  const Vector3 centre = transform()->position();
  const bool ignored = WallRulesFor(Level()).blastIgnored;
  for (Collider* c : Physics::OverlapSphere(centre, radius)) {
    GameObject* piece = c->gameObject();
    GameMangere* gm = GameMangere::instance;
    if (ignored || !piece->CompareTag(tags::kDestructible)) continue;
    if (onExcavator && gm && gm->InDriveMode) continue;
    auto* rb = piece->GetComponent<Rigidbody>();
    if (!rb) continue;
    // Forces do not move a kinematic body, so this must come before the explosion force.
    rb->isKinematic = false;
    rb->mass = 1;
    rb->AddExplosionForce(force, centre, radius);
    rb->drag = kLooseDrag;
    c->SetEnabled(false);
    piece->SetTag(tags::kUntagged);
    // Bricks let go here lose their tag too, so if their colliders come later in this loop they
    // are skipped: they fall without being thrown, and add no LevelComplete call here.
    LoosenUnheldBricks(*piece);
    if (gm) gm->LevelComplete();
    Destroy(piece, kGoneAfter);
  }
}

}  // namespace gw
