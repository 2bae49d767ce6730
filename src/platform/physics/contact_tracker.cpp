/*
 * Compares one step's touches with the pairs kept from the step before and reports the difference.
 * Update sorts the touches by join serial, merges them with the equally sorted pairs_, and
 * collects reports before delivering any, because handlers may change colliders and components.
 * Between updates pairs_ holds raw collider pointers, so a collider must be passed to Forget
 * before it is destroyed.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

using bullet::ColliderRecord;

// One touch, ordered so that `first` is the collider that joined the world first.
struct Key {
  uint64_t first, second;
  uint32_t touch;
  bool swapped;
};

// A trigger pair needs a body on either side, a solid pair a non-kinematic one, so a kinematic
// body against static scenery gives no collision report.
bool Allowed(const ColliderRecord* a, const ColliderRecord* b, bool trigger) {
  if (trigger) return a->body || b->body;
  auto dynamic = [](const ColliderRecord* c) { return c->body && !c->body->params.kinematic; };
  return dynamic(a) || dynamic(b);
}

// Linear velocity plus spin cross offset, taken from the start of the step because the solver has
// since changed the current values. A body centred at the origin and spinning at 2 about y adds
// (0, 0, -6) at point (3, 0, 0).
Vector3 VelocityAt(const ColliderRecord* c, const Vector3& point) {
  if (!c->body || !c->body->inWorld) return Vector3(0);
  const btRigidBody& body = *c->body->body;
  btVector3 r = bullet::ToBt(point) - body.getCenterOfMassPosition();
  return bullet::FromBt(c->body->stepStartVelocity + c->body->stepStartAngular.cross(r));
}

Collision Seen(ColliderRecord* self, ColliderRecord* other, const std::vector<ContactPoint>& fromSelf, float sign) {
  Collision c;
  c.collider = other->collider;
  c.rigidbody = other->body ? other->body->rb : nullptr;
  for (const ContactPoint& p : fromSelf) c.contacts.push_back({p.point, p.normal * sign, p.separation});
  Vector3 at = c.contacts.empty() ? self->collider->transform()->position() : c.contacts[0].point;
  c.relativeVelocity = VelocityAt(other, at) - VelocityAt(self, at);
  return c;
}

void SendTo(GameObject* go, const std::function<void(Behaviour*)>& call) {
  auto components = go->components();  // a report may add or remove components
  for (auto& c : components)
    if (c->isActiveAndEnabled()) call(c.get());
}

}  // namespace

void ContactTracker::Update(const std::vector<bullet::Touch>& touches) {
  std::vector<Key> keys;
  keys.reserve(touches.size());
  for (uint32_t i = 0; i < touches.size(); ++i) {
    uint64_t a = touches[i].a->serial, b = touches[i].b->serial;
    // Serials 9 and 4 become first 4, second 9 with swapped set, so both orders of the same two
    // colliders give one key.
    keys.push_back(a < b ? Key{a, b, i, false} : Key{b, a, i, true});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
    if (x.first != y.first) return x.first < y.first;
    return x.second != y.second ? x.second < y.second : x.touch < y.touch;
  });

  std::vector<Report> reports;
  std::vector<Pair> next;
  auto share = [](Collider* c) { return std::static_pointer_cast<Behaviour>(c->shared_from_this()); };
  auto exitOld = [&](const Pair& p) {
    if (p.trigger) reports.push_back({Kind::TriggerExit, share(p.a), share(p.b), {}, {}});
  };
  size_t old = 0;
  for (size_t k = 0; k < keys.size();) {
    size_t end = k + 1;
    while (end < keys.size() && keys[end].first == keys[k].first && keys[end].second == keys[k].second) ++end;
    const bullet::Touch& t = touches[keys[k].touch];
    ColliderRecord* ra = keys[k].swapped ? t.b : t.a;
    ColliderRecord* rb = keys[k].swapped ? t.a : t.b;
    uint64_t first = keys[k].first, second = keys[k].second;
    size_t group = k;
    k = end;
    // Skipping leaves old where it is, so a trigger pair that was allowed last step still gets its
    // exit when the merge moves past it.
    if (!Allowed(ra, rb, t.trigger)) continue;

    auto before = [&](const Pair& p) { return p.first < first || (p.first == first && p.second < second); };
    while (old < pairs_.size() && before(pairs_[old])) exitOld(pairs_[old++]);
    bool existed = old < pairs_.size() && pairs_[old].first == first && pairs_[old].second == second;
    bool sameKind = existed && pairs_[old].trigger == t.trigger;
    if (existed) {
      // A pair that turns from trigger to solid while touching gets a trigger exit, then a
      // collision enter.
      if (!sameKind) exitOld(pairs_[old]);
      ++old;
    }
    Collider* a = ra->collider;
    Collider* b = rb->collider;
    if (t.trigger) {
      reports.push_back({sameKind ? Kind::TriggerStay : Kind::TriggerEnter, share(a), share(b), {}, {}});
    } else if (!sameKind) {
      std::vector<ContactPoint> contacts;  // seen from a: normals point from b toward a
      for (size_t i = group; i < end; ++i) {
        const bullet::Touch& p = touches[keys[i].touch];
        Vector3 n = bullet::FromBt(p.normalOnB);
        // Bullet's normal points from its b toward its a, so a swapped touch needs it negated to
        // point toward our a.
        contacts.push_back({bullet::FromBt(p.pointOnB), keys[i].swapped ? -n : n, p.distance});
      }
      reports.push_back({Kind::CollisionEnter, share(a), share(b), Seen(ra, rb, contacts, 1), Seen(rb, ra, contacts, -1)});
    }
    next.push_back({first, second, a, b, t.trigger});
  }
  while (old < pairs_.size()) exitOld(pairs_[old++]);
  // Stored before any report goes out, so that a Forget made during a handler acts on the new
  // list.
  pairs_ = std::move(next);
  for (const Report& r : reports) Deliver(r);
}

void ContactTracker::Forget(const Collider* c) {
  std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void ContactTracker::Deliver(const Report& r) {
  auto* a = static_cast<Collider*>(r.a.get());
  auto* b = static_cast<Collider*>(r.b.get());
  // A report whose collider left the world during earlier reports is dropped; one that has
  // started goes to both sides.
  if (!a->record_ || !b->record_) return;
  auto bodyOf = [](Collider* c) -> std::shared_ptr<Behaviour> {
    return c->record_->body ? c->record_->body->rb->shared_from_this() : nullptr;
  };
  // Both bodies are looked up and held before the first side is told, since its handlers may
  // remove a collider and clear record_.
  std::shared_ptr<Behaviour> bodyA = bodyOf(a), bodyB = bodyOf(b);
  // Each side: its own object, and the body's object when that is another one.
  auto side = [&](Collider* self, const std::shared_ptr<Behaviour>& body, Collider* other, const Collision& seen) {
    std::function<void(Behaviour*)> call;
    switch (r.kind) {
      case Kind::TriggerEnter: call = [other](Behaviour* c) { c->OnTriggerEnter(other); }; break;
      case Kind::TriggerStay: call = [other](Behaviour* c) { c->OnTriggerStay(other); }; break;
      case Kind::TriggerExit: call = [other](Behaviour* c) { c->OnTriggerExit(other); }; break;
      case Kind::CollisionEnter: call = [&seen](Behaviour* c) { c->OnCollisionEnter(seen); }; break;
    }
    GameObject* own = self->gameObject();
    SendTo(own, call);
    // When the body sits on the collider's own object, a second send would report to the same
    // components twice.
    if (body && body->gameObject() != own) SendTo(body->gameObject(), call);
  };
  side(a, bodyA, b, r.forA);
  side(b, bodyB, a, r.forB);
}

}  // namespace gw
