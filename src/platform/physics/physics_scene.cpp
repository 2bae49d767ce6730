/*
 * Keeps a record for each joined body and collider and ties it to the Bullet objects that simulate
 * it. Add makes only the record; ResolveAttachments later settles which body each collider and
 * wheel rides on, and marks what changed as dirty for rebuilding. The scene owns the records,
 * while components hold raw pointers to them that are cleared on leaving. A body must leave the
 * world before its compound or a member's shape goes, because the compound points at those shapes.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_data.h"
#include "platform/physics/wheel_collider.h"

namespace gw::bullet {

// Climbs from child to ancestor, applying each level's scale, rotation and offset in that order. A
// child at local (1, 0, 0) under an ancestor scaled by 2 ends at (2, 0, 0).
btTransform FrameIn(const Transform& child, const Transform& ancestor) {
  Vector3 p(0, 0, 0);
  Quaternion q = kIdentity;
  const Transform* t = &child;
  for (; t && t != &ancestor; t = t->parent()) {
    p = t->localRotation * (t->localScale * p) + t->localPosition;
    q = t->localRotation * q;
  }
  // The climb ran past the root, so ancestor is not above child; the frame is then derived from
  // the two world poses.
  if (!t) {
    Quaternion inv = glm::inverse(ancestor.rotation());
    return ToBt(inv * (child.position() - ancestor.position()), glm::normalize(inv * child.rotation()));
  }
  // The ancestor's own scale stretches the offsets below it.
  return ToBt(p * ancestor.lossyScale(), glm::normalize(q));
}

Scene::Scene() : bullet_(std::make_unique<BulletWorld>(layers_)) {}

Scene::~Scene() {
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
    Unplace(**it);
    if ((*it)->terrain) (*it)->terrain->RemoveEditListener((*it)->terrainListener);
    (*it)->collider->record_ = nullptr;
  }
  for (auto it = bodies_.rbegin(); it != bodies_.rend(); ++it) {
    TakeOut(**it);
    (*it)->rb->record_ = nullptr;
  }
  // Bodies go before colliders because their compounds point at the colliders' shapes, and the
  // Bullet world goes last, once emptied.
  bodies_.clear();
  colliders_.clear();
  bullet_.reset();
}

// --- joining and leaving -------------------------------------------------------------------

void Scene::Add(Rigidbody* rb) {
  if (rb->record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = rb;
  rec->serial = nextSerial_++;
  // Records are allocated one by one, so these raw pointers stay valid when the vector grows.
  rec->info.body = rec.get();
  rb->record_ = rec.get();
  bodies_.push_back(std::move(rec));
  attachmentsDirty_ = true;
}

void Scene::Remove(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b) return;
  // This has to happen while the body is still in the world; Bullet does not wake sleeping
  // neighbours when an object is removed.
  if (b->inWorld) WakeAround(*b->body);
  TakeOut(*b);
  for (ColliderRecord* m : b->members) {
    Unplace(*m);
    m->body = nullptr;
    m->childIndex = -1;
    m->dirty = true;
  }
  rb->record_ = nullptr;
  std::erase_if(bodies_, [b](const std::unique_ptr<BodyRecord>& r) { return r.get() == b; });
  // The orphaned members may now belong to a body further up, or become static.
  attachmentsDirty_ = true;
}

void Scene::Add(Collider* c) {
  if (c->record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = c;
  rec->serial = nextSerial_++;
  c->record_ = rec.get();
  colliders_.push_back(std::move(rec));
  attachmentsDirty_ = true;
}

void Scene::Remove(Collider* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  if (r->object) WakeAround(*r->object);
  if (r->body) {
    if (r->body->inWorld) WakeAround(*r->body->body);
    DetachMember(*r);
  }
  Unplace(*r);
  if (r->terrain) r->terrain->RemoveEditListener(r->terrainListener);
  c->record_ = nullptr;
  std::erase_if(colliders_, [r](const std::unique_ptr<ColliderRecord>& x) { return x.get() == r; });
}

void Scene::Add(WheelCollider* w) {
  if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
  attachmentsDirty_ = true;
}

void Scene::Remove(WheelCollider* w) {
  std::erase(wheels_, w);
  // The bodies' lists hold raw pointers too, so the wheel is dropped from them at once.
  for (auto& b : bodies_) std::erase(b->wheels, w);
}

// A collider leaves its body: the body leaves the world at once (its compound points at the
// collider's shape) and is rebuilt at the next sync.
void Scene::DetachMember(ColliderRecord& c) {
  BodyRecord* b = c.body;
  TakeOut(*b);
  b->compound.reset();
  std::erase(b->members, &c);
  std::erase(b->solids, &c);
  b->dirty = true;
  c.body = nullptr;
  c.childIndex = -1;
}

void Scene::ResolveAttachments() {
  attachmentsDirty_ = false;
  auto findBody = [](const Behaviour& c) -> BodyRecord* {
    for (const Transform* t = c.transform(); t; t = t->parent())
      for (auto& comp : t->gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
    return nullptr;
  };
  for (auto& c : colliders_) {
    // A height field is ground: it never rides on a body.
    bool ground = c->collider->shapeParams().kind == ShapeKind::Terrain;
    BodyRecord* want = ground ? nullptr : findBody(*c->collider);
    // Unchanged colliders are left alone, which spares their bodies a rebuild.
    if (want == c->body) continue;
    if (c->body) DetachMember(*c);
    Unplace(*c);
    c->dirty = true;
    c->body = want;
    if (!want) continue;
    auto& m = want->members;
    // Keeps members in join order: serial 5 goes between 3 and 8, whichever was attached first.
    m.insert(std::upper_bound(m.begin(), m.end(), c.get(),
                              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; }),
             c.get());
    TakeOut(*want);
    want->compound.reset();
    want->solids.clear();
    want->dirty = true;
  }
  for (auto& b : bodies_) b->wheels.clear();
  for (WheelCollider* w : wheels_)
    if (BodyRecord* b = findBody(*w)) b->wheels.push_back(w);
}

// --- a fresh world -------------------------------------------------------------------------

void Scene::Rebuild() {
  std::vector<std::pair<btVector3, btVector3>> motion;
  for (auto& b : bodies_) {
    motion.emplace_back(b->body ? b->body->getLinearVelocity() : btVector3(0, 0, 0),
                        b->body ? b->body->getAngularVelocity() : btVector3(0, 0, 0));
    TakeOut(*b);
    b->compound.reset();
    b->body.reset();
    b->solids.clear();
    b->dirty = true;
  }
  for (auto& c : colliders_) {
    Unplace(*c);
    c->dirty = true;
  }
  bullet_.reset();
  bullet_ = std::make_unique<BulletWorld>(layers_);
  Sync();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->inWorld && !bodies_[i]->params.kinematic) {
      bodies_[i]->body->setLinearVelocity(motion[i].first);
      bodies_[i]->body->setAngularVelocity(motion[i].second);
    }
}

void Scene::SetLayerCollision(int a, int b, bool collide) {
  if (layers_.Collides(a, b) == collide) return;
  layers_.Set(a, b, collide);
  // Bullet filters pairs when they form: every object joins again under the new matrix.
  for (auto& body : bodies_) body->dirty = true;
  // Colliders riding on a body are left out here; their body was marked above.
  for (auto& c : colliders_)
    if (!c->body) c->dirty = true;
}

// Maps a Bullet child index to its collider. With three solids, index 1 gives the second and -1
// gives null; with a single solid, any index gives that one.
ColliderRecord* Scene::ColliderAt(const ObjectInfo& info, int index) {
  if (info.single) return info.single;
  if (!info.body || info.body->solids.empty()) return nullptr;
  const auto& solids = info.body->solids;
  if (index >= 0 && index < static_cast<int>(solids.size())) return solids[index];
  return solids.size() == 1 ? solids[0] : nullptr;
}

}  // namespace gw::bullet
