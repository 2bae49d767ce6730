/*
 * Answers the engine's physics calls by handing them to the Bullet scene and turning the results
 * back into engine types. Ray and sphere queries call Sync first, so they see what code changed
 * since the last step. A ray is then cut to a finite segment, tested by the scene, and its hits
 * converted with that same segment. A fixed step runs the scene first and gives the resulting
 * touches to the contact tracker afterwards.
 */
#include "platform/physics/physics_world.h"

#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_scene.h"

namespace gw {

namespace {

// The stretch of a ray worth testing: Bullet needs finite ends, and a far end well beyond the
// world only costs precision.
bool RaySegment(bullet::Scene& scene, const Vector3& origin, const Vector3& direction, float maxDistance,
                btVector3& from, btVector3& to, float& length) {
  float n = glm::length(direction);
  // Both tests are negated so that a NaN length or distance is refused along with zero and
  // negative ones.
  if (!(n > 0) || !(maxDistance > 0)) return false;
  btVector3 dir = bullet::ToBt(direction / n);
  from = bullet::ToBt(origin);
  float leave = scene.DistanceToLeaveWorld(from, dir);
  if (leave < 0) return false;
  // This makes an infinite maxDistance finite. With the far side of the world 10 away the segment
  // is 11 long, and the extra 1 keeps a surface lying right on that side from being missed; a
  // maxDistance of 4 stays 4.
  length = std::min(maxDistance, leave + 1.0f);
  to = from + dir * length;
  return true;
}

RaycastHit ToHit(const bullet::RayHit& h, const btVector3& from, const btVector3& to, float length) {
  RaycastHit out;
  out.collider = h.collider->collider;
  out.point = bullet::FromBt(from.lerp(to, h.fraction));
  out.normal = bullet::FromBt(h.normal.normalized());
  // The fraction counts along the segment, so 0.25 of a segment 20 long is a distance of 5,
  // however long the caller's direction was.
  out.distance = h.fraction * length;
  return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<bullet::Scene>()), contacts_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().GetSubsystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::FixedStep(float dt) {
  scene_->Step(dt);
  // Once per step: the touching pairs of this step against those of the last.
  contacts_->Update(scene_->Touches());
}

void PhysicsWorld::AfterSceneLoad() { scene_->Rebuild(); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  scene_->SetLayerCollision(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return !scene_->layers().Collides(layerA, layerB);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask) {
  scene_->Sync();
  btVector3 from, to;
  float length;
  if (!RaySegment(*scene_, origin, direction, maxDistance, from, to, length)) return false;
  bullet::RayHit h;
  // The cast keeps the bits, so a mask of -1 selects all 32 layers. On a miss `hit` keeps what the
  // caller had in it.
  if (!scene_->RayClosest(from, to, static_cast<uint32_t>(layerMask), nullptr, h)) return false;
  hit = ToHit(h, from, to, length);
  return true;
}

// Hits come nearest first with one entry per collider, an order RayAll sets up.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
  scene_->Sync();
  std::vector<RaycastHit> out;
  btVector3 from, to;
  float length;
  if (!RaySegment(*scene_, origin, direction, maxDistance, from, to, length)) return out;
  for (const bullet::RayHit& h : scene_->RayAll(from, to, static_cast<uint32_t>(layerMask)))
    out.push_back(ToHit(h, from, to, length));
  return out;
}

// Unlike the ray queries, this one also returns trigger colliders.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask) {
  scene_->Sync();
  std::vector<Collider*> out;
  for (bullet::ColliderRecord* c : scene_->OverlapSphere(bullet::ToBt(centre), radius, static_cast<uint32_t>(layerMask)))
    out.push_back(c->collider);
  return out;
}

void PhysicsWorld::Add(Rigidbody* body) { scene_->Add(body); }
void PhysicsWorld::Remove(Rigidbody* body) { scene_->Remove(body); }
void PhysicsWorld::Add(Collider* collider) { scene_->Add(collider); }

void PhysicsWorld::Remove(Collider* collider) {
  contacts_->Forget(collider);
  scene_->Remove(collider);
}

void PhysicsWorld::Add(WheelCollider* wheel) { scene_->Add(wheel); }
void PhysicsWorld::Remove(WheelCollider* wheel) { scene_->Remove(wheel); }

}  // namespace gw
