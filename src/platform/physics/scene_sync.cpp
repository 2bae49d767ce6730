// Taking in what code changed between steps: values, transforms, terrain edits; and waking.

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace gw::bullet {

// --- taking in changes ---------------------------------------------------------------------

void Scene::Sync() {
  // Has to come first: the passes below choose their path by whether a collider has a body.
  if (attachmentsDirty_) ResolveAttachments();
  // Runs before the build loop because a changed collider marks its body dirty, and the body is
  // then rebuilt in this same pass.
  for (auto& c : colliders_) NoticeChanges(*c);
  for (auto& b : bodies_) {
    if (!(ParamsOf(*b->rb) == b->params)) b->dirty = true;
    if (b->dirty) BuildBody(*b);
  }
  for (auto& c : colliders_)
    if (!c->body && c->dirty) PlaceStatic(*c);
  for (auto& b : bodies_) FollowBody(*b);
  for (auto& c : colliders_)
    if (!c->body) {
      // Placement comes before the terrain refresh, which works out its box from the lastPos set
      // here.
      FollowStatic(*c);
      RefreshTerrain(*c);
    }
  StartSleepCountdowns();
}

void Scene::NoticeChanges(ColliderRecord& c) {
  const Collider& col = *c.collider;
  ShapeParams params = col.shapeParams();
  // A collider riding on a body follows the body; of its own pose only the scale matters.
  if (c.body) c.pose.scale = col.transform()->lossyScale();
  else c.pose = c.watch.Of(*col.transform());
  // Terrain ignores scale, so it is held at one and scaling the object does not cause a rebuild.
  Vector3 scale = params.kind == ShapeKind::Terrain ? Vector3(1, 1, 1) : c.pose.scale;
  bool trigger = col.isTrigger;
  int layer = col.gameObject()->layer;
  // A collider already dirty goes on even when nothing differs, so the stored values are current
  // by the time it is built.
  if (!c.dirty && params == c.params && scale == c.scale && trigger == c.trigger && layer == c.layer) return;
  c.params = params;
  c.scale = scale;
  c.trigger = trigger;
  c.layer = layer;
  c.dirty = true;
  if (c.body) c.body->dirty = true;
}

// --- transforms moved by code --------------------------------------------------------------

void Scene::FollowBody(BodyRecord& b) {
  if (!b.inWorld) return;
  btRigidBody& body = *b.body;
  const Transform& t = *b.rb->transform();
  const WorldPose& pose = b.watch.Of(t);
  const Vector3 pos = pose.position;
  const Quaternion rot = pose.rotation;
  // Exact comparison works because WriteBack stores the pose as read back from the transform; a
  // difference therefore means that something else moved it.
  if (pos != b.lastPos || rot != b.lastRot) {
    // Must precede the move: the broadphase box is still at the old place, where bodies may have
    // been resting on this one.
    WakeAround(body);
    btTransform moved = ToBt(pos + rot * b.com, rot);
    body.setCenterOfMassTransform(moved);
    body.setInterpolationWorldTransform(moved);  // a teleport, not a motion
    body.activate(true);
    world().updateSingleAabb(&body);
    b.lastPos = pos;
    b.lastRot = rot;
  }
  // Colliders on child objects may be moved against the body (an arm on its joints).
  bool reshaped = false;
  // Children of the compound are placed from the centre of mass, not from the object's origin.
  // With com (0, 1, 0), a solid at (0, 3, 0) on the body becomes a child at (0, 2, 0).
  btTransform shift(btQuaternion::getIdentity(), -ToBt(b.com));
  for (ColliderRecord* s : b.solids) {
    // A solid on the body's own object cannot move against it.
    if (s->collider->gameObject() == b.rb->gameObject()) continue;
    btTransform inBody = FrameIn(*s->collider->transform(), t) * s->shape.offset;
    if (inBody == s->inBody) continue;
    s->inBody = inBody;
    // The false puts off recomputing the compound's box, which is done once below for all moved
    // children.
    b.compound->updateChildTransform(s->childIndex, shift * inBody, false);
    reshaped = true;
  }
  if (reshaped) {
    b.compound->recalculateLocalAabb();
    body.activate(true);
    world().updateSingleAabb(&body);
  }
  btTransform frame = ToBt(pos, rot);
  // Bullet skips pairs in which both objects are inactive, so members share the body's state: they
  // rest while it sleeps and are tested again when it wakes.
  int state = body.isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
  for (ColliderRecord* m : b.members) {
    if (!m->object) continue;
    if (m->collider->gameObject() != b.rb->gameObject())
      m->inBody = FrameIn(*m->collider->transform(), t) * m->shape.offset;
    btTransform want = frame * m->inBody;
    // Only members that really moved pay for a broadphase update.
    if (!(want == m->object->getWorldTransform())) {
      m->object->setWorldTransform(want);
      world().updateSingleAabb(m->object.get());
    }
    m->object->forceActivationState(state);
  }
}

void Scene::FollowStatic(ColliderRecord& c) {
  if (!c.object) return;
  Vector3 pos = c.pose.position;
  // Terrain rotation is ignored, so turning its object does not count as a move.
  Quaternion rot = c.params.kind == ShapeKind::Terrain ? kIdentity : c.pose.rotation;
  if (pos == c.lastPos && rot == c.lastRot) return;
  // Called on both sides of the move, since the broadphase box changes in between: first for
  // bodies that lose their support, then for those the collider now reaches.
  WakeAround(*c.object);
  c.object->setWorldTransform(ToBt(pos, rot) * c.shape.offset);
  world().updateSingleAabb(c.object.get());
  WakeAround(*c.object);
  c.lastPos = pos;
  c.lastRot = rot;
}

// --- terrain -------------------------------------------------------------------------------

void Scene::ListenToTerrain(ColliderRecord& c) {
  // For a collider of another kind the cast gives null, so the code below only drops a listener
  // left from before.
  auto* tc = dynamic_cast<TerrainCollider*>(c.collider);
  std::shared_ptr<TerrainData> want = tc ? tc->terrainData : nullptr;
  if (want == c.terrain) return;
  // The listener holds a bare pointer to this record, so it must leave the old data before the
  // record follows another, and the record must keep its address while listening.
  if (c.terrain) c.terrain->RemoveEditListener(c.terrainListener);
  c.terrain = want;
  c.terrainListener = -1;
  if (!want) return;
  c.terrainListener = want->AddEditListener([rec = &c](const TerrainEdit& e) {
    // Texture weights have no effect on the collision surface.
    if (!e.heights) return;
    // The ends are exclusive. Edits between two refreshes merge into one enclosing rectangle:
    // columns [2, 5) and [10, 12) become [2, 12).
    int x1 = e.xBase + e.width, z1 = e.zBase + e.height;
    if (!rec->terrainEdited) {
      rec->editX0 = e.xBase, rec->editZ0 = e.zBase, rec->editX1 = x1, rec->editZ1 = z1;
    } else {
      rec->editX0 = std::min(rec->editX0, e.xBase), rec->editZ0 = std::min(rec->editZ0, e.zBase);
      rec->editX1 = std::max(rec->editX1, x1), rec->editZ1 = std::max(rec->editZ1, z1);
    }
    rec->terrainEdited = true;
  });
}

// Bullet reads the heights in place but keeps per-chunk height ranges for fast ray casts, and
// bodies resting on the edited ground neither wake nor let go of the old surface by themselves.
void Scene::RefreshTerrain(ColliderRecord& c) {
  // Without an object the edit flag stays set, so the edit waits until there is one.
  if (!c.terrainEdited || !c.object || !c.terrain) return;
  c.terrainEdited = false;
  // The accelerator is given the last edited sample, hence the minus one on the exclusive ends.
  static_cast<HeightFieldShape*>(c.shape.shape.get())->RefreshAccelerator(c.editX0, c.editZ0, c.editX1 - 1, c.editZ1 - 1);
  Vector3 size = c.terrain->size();
  // A row of n samples spans n - 1 cells: 129 samples over 128 metres are 1 metre apart.
  float cell = size.x / (c.terrain->heightmapResolution() - 1);
  float cellZ = size.z / (c.terrain->heightmapResolution() - 1);
  // An edited sample shapes the cells on both sides of it, so the box reaches one sample further
  // each way: an edit of [4, 6) covers 3 to 6. It spans the terrain's full height because the
  // surface before the edit is not known here.
  btVector3 lo(c.lastPos.x + (c.editX0 - 1) * cell, c.lastPos.y - 1, c.lastPos.z + (c.editZ0 - 1) * cellZ);
  btVector3 hi(c.lastPos.x + c.editX1 * cell, c.lastPos.y + size.y + 1, c.lastPos.z + c.editZ1 * cellZ);
  WakeIn(lo, hi);
  // Contact points remember where the old surface was and would go on holding bodies up there.
  btOverlappingPairCache* cache = world().getPairCache();
  btBroadphaseProxy* field = c.object->getBroadphaseHandle();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    if (pair.m_pProxy0 != field && pair.m_pProxy1 != field) continue;
    btBroadphaseProxy* other = pair.m_pProxy0 == field ? pair.m_pProxy1 : pair.m_pProxy0;
    // Cleaning drops the pair's cached contacts but leaves the pair in the array, so the loop
    // stays valid. Pairs away from the edited patch keep their contacts.
    if (TestAabbAgainstAabb2(lo, hi, other->m_aabbMin, other->m_aabbMax))
      cache->cleanOverlappingPair(pair, &bullet_->dispatcher());
  }
}

// --- waking --------------------------------------------------------------------------------

void Scene::WakeIn(const btVector3& lo, const btVector3& hi) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
      // The upcast is null for objects that are not rigid bodies; static and kinematic ones have
      // no sleep to be woken from here.
      if (rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
      return true;
    }
  } waker;
  // The margin catches bodies that rest against the box without quite overlapping it.
  btVector3 pad(0.1f, 0.1f, 0.1f);
  bullet_->broadphase().aabbTest(lo - pad, hi + pad, waker);
}

void Scene::WakeAround(const btCollisionObject& o) {
  // An object not in the world has no broadphase box, so there is nothing around it to wake.
  if (!o.getBroadphaseHandle()) return;
  WakeIn(o.getBroadphaseHandle()->m_aabbMin, o.getBroadphaseHandle()->m_aabbMax);
}

}  // namespace gw::bullet
