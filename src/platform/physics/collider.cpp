/*
 * Ties a collider's membership of the physics world to its enabled state, and answers questions
 * that need its world or its ancestors.
 */
#include "platform/physics/collider.h"

#include "platform/game_object.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

void Collider::Describe(Reflection<Collider>& r) { r.field("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!world_ || !record_) return {transform()->position(), Vector3(0)};
  // Syncing brings pending changes into the scene before the box is read; record_ is tested again
  // after that call.
  world_->scene().Sync();
  return record_ ? world_->scene().BoundsOf(*record_) : Bounds{transform()->position(), Vector3(0)};
}

void Collider::OnEnable() {
  world_ = PhysicsWorld::Find();
  if (world_) world_->Add(this);
}

void Collider::OnDisable() {
  // The scene's destructor clears record_, so a collider that outlives the scene has nothing to
  // remove.
  if (world_ && record_) world_->Remove(this);
  world_ = nullptr;
}

}  // namespace gw
