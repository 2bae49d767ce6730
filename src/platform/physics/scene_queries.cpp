// What the world can be asked between steps: contact pairs, rays, sphere overlaps, bounds.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/transform.h"

namespace gw::bullet {

namespace {

// Shapes closer than this count as touching (resting contacts hover around zero).
constexpr float kTouchSlop = 0.005f;

// Masking with 31 keeps the shift in range for any layer number; layer 33 tests bit 1.
bool InMask(uint32_t mask, int layer) { return (mask >> (layer & 31)) & 1u; }

// Gathers the hits of one ray and filters them twice: needsCollision drops whole objects,
// addSingleResult drops single colliders. Layers have to wait for the second filter, because one
// body's compound can hold colliders of several layers. With all_ set it keeps the nearest hit of
// each collider, otherwise just the nearest hit of the ray.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(uint32_t mask, const BodyRecord* exclude, bool all) : mask_(mask), exclude_(exclude), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return info && !info->shapeless && !info->trigger && (!exclude_ || info->body != exclude_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectInfo* info = InfoOf(r.m_collisionObject);
    // The child index travels in m_triangleIndex, and -1 stands for no child. The info pointer is
    // not null, since needsCollision let the object through.
    ColliderRecord* c = Scene::ColliderAt(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the limit unchanged means a collider on an unwanted layer does not hide what lies
    // behind it.
    if (!c || c->trigger || !InMask(mask_, c->layer)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // This branch leaves m_closestHitFraction alone, so hits farther along the ray keep being
    // reported. A collider made of triangles can be hit more than once, hence the search for an
    // earlier entry.
    if (all_) {
      auto same = std::find_if(hits.begin(), hits.end(), [c](const RayHit& h) { return h.collider == c; });
      if (same == hits.end()) hits.push_back({c, r.m_hitFraction, n, r.m_collisionObject});
      else if (r.m_hitFraction < same->fraction) *same = {c, r.m_hitFraction, n, r.m_collisionObject};
    } else if (hits.empty() || r.m_hitFraction < hits[0].fraction) {
      hits.assign(1, {c, r.m_hitFraction, n, r.m_collisionObject});
      m_closestHitFraction = r.m_hitFraction;
    }
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }

  std::vector<RayHit> hits;

 private:
  uint32_t mask_;
  const BodyRecord* exclude_;
  bool all_;
};

// Bullet's iterative ray test against convex shapes is off by centimetres on a metre-sized box and
// by decimetres on a large floor: boxes are tested exactly here, other shapes by Bullet's GJK cast.
class RayWalker : public btBroadphaseRayCallback {
 public:
  // Fills in by hand the ray fields that Bullet's broadphase reads from the callback. The two ends
  // must differ, because the direction is normalized.
  RayWalker(const btVector3& from, const btVector3& to, RayCollector& collect)
      : from_(from), to_(to), collect_(collect) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A direction component of zero gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
    collect_.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at fraction 0, so the remaining objects are passed over.
    if (collect_.m_closestHitFraction == 0) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collect_.needsCollision(object->getBroadphaseHandle())) return true;
    Test(object, object->getCollisionShape(), object->getWorldTransform(), -1);
    return true;
  }

 private:
  // Reports a child's index the way Bullet does for compound shapes.
  struct ChildReporter : btCollisionWorld::RayResultCallback {
    // rayTestSingle takes its limit and flags from the callback it is given, so both are copied
    // from the collector. After a closest hit at 0.3, the next child is tested only up to 0.3.
    ChildReporter(RayCollector& c, int child) : collect(c), child(child) {
      m_closestHitFraction = c.m_closestHitFraction;
      m_flags = c.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      btCollisionWorld::LocalShapeInfo info{-1, child};
      // Convex shapes arrive without shape info and are lent the child index; info that a triangle
      // shape brought along is kept.
      if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
      m_closestHitFraction = collect.addSingleResult(r, normalInWorldSpace);
      return m_closestHitFraction;
    }
    RayCollector& collect;
    int child;
  };

  // Walks down through compounds, multiplying the transforms so that `at` is the shape's place in
  // the world. Each level passes its own child index, so a nested compound would report the
  // innermost one.
  void Test(btCollisionObject* object, const btCollisionShape* shape, const btTransform& at, int child) {
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(object, compound->getChildShape(i), at * compound->getChildTransform(i), i);
    } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      TestBox(object, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), at, child);
    } else {
      btTransform from(btQuaternion::getIdentity(), from_), to(btQuaternion::getIdentity(), to_);
      ChildReporter report(collect_, child);
      btCollisionWorld::rayTestSingle(from, to, object, shape, at, report);
    }
  }

  // Slabs in the box's frame; a ray starting inside does not hit.
  void TestBox(btCollisionObject* object, const btVector3& half, const btTransform& at, int child) {
    btTransform inv = at.inverse();
    // d is left at full length, so the slab values below are fractions of the segment, as Bullet's
    // hit fractions are.
    btVector3 o = inv(from_), d = inv.getBasis() * (to_ - from_);
    float enter = -1, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // The ray runs parallel to this pair of faces: it misses if it starts outside them, and
      // otherwise they set no limit.
      if (std::fabs(d[i]) < 1e-12f) {
        if (std::fabs(o[i]) > half[i]) return;
        continue;
      }
      float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      // The last slab entered gives the hit face. For a half size of 1 and a ray from x = -3 to x
      // = 5, t0 is 2/8 = 0.25 and t1 is 4/8 = 0.5, so the hit is at 0.25 on the -x face.
      if (t0 > enter) enter = t0, axis = i;
      leave = std::min(leave, t1);
    }
    // A start inside the box gives a negative enter, or leaves axis at -1 when every entry lies
    // more than a segment length behind. The >= also drops ties, so of two boxes at the same
    // fraction the first one tested wins in a closest search.
    if (axis < 0 || enter < 0 || enter > leave || enter >= collect_.m_closestHitFraction) return;
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1 : 1;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult r(object, &info, at.getBasis() * normal, enter);
    collect_.addSingleResult(r, true);
  }

  btVector3 from_, to_;
  RayCollector& collect_;
};

// Gathers each collider the probe touches once, triggers included. As with rays, layers are
// checked per collider and not per object.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject* probe, uint32_t mask) : probe_(probe), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return info && !info->shapeless;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points where the shapes are still slightly apart; those are no overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive on either side, and the child index has to come from the side that is
    // not the probe.
    bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRecord* c = Scene::ColliderAt(*InfoOf(other), probeFirst ? i1 : i0);
    if (c && InMask(mask_, c->layer) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<ColliderRecord*> found;

 private:
  const btCollisionObject* probe_;
  uint32_t mask_;
};

}  // namespace

// Reads the manifolds left by the last collision pass and does no testing of its own, so it
// belongs right after a step.
std::vector<Touch> Scene::Touches() {
  std::vector<Touch> out;
  btCollisionDispatcher& d = bullet_->dispatcher();
  out.reserve(static_cast<size_t>(d.getNumManifolds()));
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const ObjectInfo* ia = InfoOf(m->getBody0());
    const ObjectInfo* ib = InfoOf(m->getBody1());
    if (!ia || !ib) continue;
    // Every point of one manifold belongs to the same two colliders: the deepest one stands for all.
    const btManifoldPoint* deepest = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (!deepest || m->getContactPoint(j).getDistance() < deepest->getDistance()) deepest = &m->getContactPoint(j);
    // A manifold can outlive its contact points while the bounding boxes still overlap, so it may
    // be empty. With the slop, a gap of 0.003 counts as touching and one of 0.008 does not.
    if (!deepest || deepest->getDistance() > kTouchSlop) continue;
    ColliderRecord* a = ColliderAt(*ia, deepest->m_index0);
    ColliderRecord* b = ColliderAt(*ib, deepest->m_index1);
    if (!a || !b) continue;
    out.push_back({a, b, ia->trigger || ib->trigger, deepest->getPositionWorldOnB(), deepest->m_normalWorldOnB,
                   deepest->getDistance()});
  }
  return out;
}

// Does not call Sync, so the caller must do that first if code may have changed the world. `hit`
// is written only when something was hit.
bool Scene::RayClosest(const btVector3& from, const btVector3& to, uint32_t layerMask, const BodyRecord* exclude,
                       RayHit& hit) {
  RayCollector collect(layerMask, exclude, false);
  RayWalker walk(from, to, collect);
  bullet_->broadphase().rayTest(from, to, walk);
  if (collect.hits.empty()) return false;
  hit = collect.hits[0];
  return true;
}

std::vector<RayHit> Scene::RayAll(const btVector3& from, const btVector3& to, uint32_t layerMask) {
  RayCollector collect(layerMask, nullptr, true);
  RayWalker walk(from, to, collect);
  bullet_->broadphase().rayTest(from, to, walk);
  // The broadphase visits objects in no useful order. Sorting by fraction, with the serial to
  // break ties, makes the result repeatable.
  std::sort(collect.hits.begin(), collect.hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial < b.collider->serial;
  });
  return collect.hits;
}

std::vector<ColliderRecord*> Scene::OverlapSphere(const btVector3& centre, float radius, uint32_t layerMask) {
  // The lower bound keeps a zero or negative radius from making a degenerate sphere; such a query
  // acts as a tiny probe at the centre.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
  OverlapCollector collect(&probe, layerMask);
  world().contactTest(&probe, collect);
  std::sort(collect.found.begin(), collect.found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  return collect.found;
}

float Scene::DistanceToLeaveWorld(const btVector3& origin, const btVector3& dir) {
  btVector3 lo, hi;
  bullet_->broadphase().getBroadphaseAabb(lo, hi);
  // Starting enter at 0 rules out a box behind the origin. For a world from x = -50 to 50 and an
  // origin at -60, a ray along +x gives enter 10 and leave 110, so 110 is returned; along -x leave
  // is -10, below enter, so the answer is -1.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return -1;
      continue;
    }
    float t0 = (lo[i] - origin[i]) / dir[i], t1 = (hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave ? leave : -1;
}

Bounds Scene::BoundsOf(const ColliderRecord& c) {
  btVector3 lo, hi;
  if (c.object) {
    c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
  } else if (c.body && c.body->inWorld && c.childIndex >= 0) {
    // The body's transform sits at its centre of mass and the compound's children are placed
    // relative to that point, so the product is the collider's place in the world.
    btTransform t = c.body->body->getWorldTransform() * c.body->compound->getChildTransform(c.childIndex);
    c.shape.shape->getAabb(t, lo, hi);
  } else {
    // A collider with no Bullet shape in the world gets a box of zero size at its object's
    // position.
    return {c.collider->transform()->position(), Vector3(0)};
  }
  // The second value is half the size: lo 1 and hi 5 give a centre of 3 and an extent of 2.
  return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

}  // namespace gw::bullet
