/*
 * Publishes a wheel's settings by name for the reflection system, keeps the wheel in the physics
 * world while it is enabled, and turns its simulated state into a speed and a pose. WheelDrive
 * advances that state during physics steps; the methods here read it, and OnDisable clears the
 * grounded flag. Directions come from the nearest active Rigidbody at or above the wheel's object.
 */
#include "platform/physics/wheel_collider.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

void JointSpring::Describe(StructReflection<JointSpring>& r) {
  r.field("spring", &JointSpring::spring)
      .field("damper", &JointSpring::damper)
      .field("targetPosition", &JointSpring::targetPosition);
}

void WheelFriction::Describe(StructReflection<WheelFriction>& r) { r.field("stiffness", &WheelFriction::stiffness); }

void WheelCollider::Describe(Reflection<WheelCollider>& r) {
  r.field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("mass", &WheelCollider::mass)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("rollingResistance", &WheelCollider::rollingResistance)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
}

// Divides rad/s by 2π: a spin of 10 gives about 95.5 turns a minute.
float WheelCollider::rpm() const { return state_.spin * 60.0f / 6.2831853f; }

Rigidbody* WheelCollider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Quaternion WheelCollider::frameRotation() const {
  Rigidbody* rb = attachedRigidbody();
  return rb ? rb->transform()->rotation() : transform()->rotation();
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Quaternion frame = frameRotation();
  // Before the first step travel is -1, so the wheel is shown fully extended.
  float travel = state_.travel < 0 ? suspensionDistance : state_.travel;
  position = transform()->TransformPoint(center) - frame * Vector3(0, travel, 0);
  // The rightmost turn acts first: the wheel spins about its own axle, then that axle is steered,
  // then both follow the body.
  rotation = frame * AngleAxis(steerAngle, vec::up) * AngleAxis(state_.spinAngle, vec::right);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
  substepThreshold_ = speedThreshold;
  // At least one sub-step, since WheelDrive divides the time step by this count.
  stepsBelow_ = std::max(1, stepsBelowThreshold);
  stepsAbove_ = std::max(1, stepsAboveThreshold);
}

void WheelCollider::OnEnable() {
  world_ = PhysicsWorld::Find();
  if (world_) world_->Add(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->Remove(this);
  world_ = nullptr;
  state_.grounded = false;
}

GW_REGISTER_COMPONENT(WheelCollider)

}  // namespace gw
