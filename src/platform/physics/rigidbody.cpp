/*
 * Collects what code asks of a body between steps and reads its state back. Forces, velocities,
 * poses and wake calls are only stored in pending_, so none of them changes the Bullet body at the
 * time of the call. The velocity getters answer from a pending value first and otherwise read the
 * Bullet body through record_. Enabling joins the physics world and disabling leaves it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/transform.h"

namespace gw {

void Rigidbody::Describe(Reflection<Rigidbody>& r) {
  r.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("constraints", &Rigidbody::constraints)
      .field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .method("WakeUp", &Rigidbody::WakeUp);
}

namespace {
// Null until the body has been built and put in the world; callers then fall back to the
// transform, to zero or to false.
const btRigidBody* Built(const bullet::BodyRecord* r) { return r && r->inWorld ? r->body.get() : nullptr; }
}  // namespace

void Rigidbody::OnEnable() {
  world_ = PhysicsWorld::Find();
  if (world_) world_->Add(this);
}

void Rigidbody::OnDisable() {
  if (world_ && record_) world_->Remove(this);
  world_ = nullptr;
  // Requests not yet handed over are dropped, so a force added before disabling does not act after
  // the next enable.
  pending_ = {};
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (const btRigidBody* b = Built(record_)) return bullet::FromBt(b->getCenterOfMassPosition());
  const Transform& t = *transform();
  // The middle of the colliders is not at hand here, so automatic mode answers with the object's
  // position. A set centre is rotated but not scaled.
  return t.position() + t.rotation() * (automaticCenterOfMass ? Vector3(0) : centerOfMass);
}

Vector3 Rigidbody::velocity() const {
  // A velocity just set reads back at once, before any step. Forces still pending are not counted
  // in it.
  if (pending_.velocity) return *pending_.velocity;
  const btRigidBody* b = Built(record_);
  return b && !isKinematic ? bullet::FromBt(b->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& v) { pending_.velocity = v; }

Vector3 Rigidbody::angularVelocity() const {
  if (pending_.angularVelocity) return *pending_.angularVelocity;
  const btRigidBody* b = Built(record_);
  return b && !isKinematic ? bullet::FromBt(b->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) { pending_.angularVelocity = w; }

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = Built(record_);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() { pending_.wake = true; }

// Calls of one mode add up: two forces of 10 N act as 20 N. Each mode has its own sum because mass
// and step length enter into each differently.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_.force += f; break;
    case ForceMode::Acceleration: pending_.acceleration += f; break;
    case ForceMode::Impulse: pending_.impulse += f; break;
    case ForceMode::VelocityChange: pending_.velocityChange += f; break;
  }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_.torque += t; break;
    case ForceMode::Acceleration: pending_.angularAcceleration += t; break;
    case ForceMode::Impulse: pending_.angularImpulse += t; break;
    case ForceMode::VelocityChange: pending_.angularVelocityChange += t; break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, ForceMode mode) {
  Vector3 away = worldCenterOfMass() - centre;
  float distance = glm::length(away);
  if (distance < 1e-5f) return;
  float scale = 1;
  if (radius > 0) {
    if (distance >= radius) return;
    // With a radius of 10 and a distance of 4 the scale is 0.6, so a force of 100 pushes with 60.
    scale = 1 - distance / radius;
  }
  AddForce(away / distance * (force * scale), mode);
}

// A later call before the step replaces the earlier one.
void Rigidbody::MovePosition(const Vector3& position) { pending_.position = position; }

void Rigidbody::MoveRotation(const Quaternion& rotation) { pending_.rotation = rotation; }

GW_REGISTER_COMPONENT(Rigidbody)

}  // namespace gw
