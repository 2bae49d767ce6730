#pragma once
// A ray-cast wheel on a rigid body (on the body's object or below it). Each physics step, before
// the body moves, it casts along the body's down axis from its mount point, pushes the body up
// with a spring and damper, drives and brakes its own spin, and grips the ground along and across
// its rolling direction within its friction limits. It is not a collider of its own.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;
namespace bullet {
class WheelDrive;
}

struct JointSpring {
  static void Describe(StructReflection<JointSpring>& r);
  float spring = 35000;        // N/m
  float damper = 4500;         // N·s/m
  // Where along the travel the wheel rests under its share of the body's weight: 0 fully out,
  // 1 fully in. The spring force is that share of the weight plus spring · (compression - rest).
  float targetPosition = 0.5f;
};

struct WheelFriction {
  static void Describe(StructReflection<WheelFriction>& r);
  float stiffness = 1;  // grip limit as a multiple of the wheel's load
};

class WheelCollider : public Behaviour {
 public:
  static void Describe(Reflection<WheelCollider>& r);

  Vector3 center{0, 0, 0};  // mount point in the object's frame: the hub when the suspension is fully in
  float radius = 0.5f;
  float mass = 20;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  WheelFriction forwardFriction;
  WheelFriction sidewaysFriction;
  float rollingResistance = 0.015f;  // resisting torque = this · load · radius
  float motorTorque = 0;  // N·m, positive drives forward
  float brakeTorque = 0;  // N·m, opposes the spin
  float steerAngle = 0;   // degrees about the body's up axis, positive to the right

  float rpm() const;
  bool isGrounded() const { return state_.grounded; }
  // The hub's place and the wheel's turn (steer, then spin), for placing the wheel's model.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // The grip model runs `stepsBelowThreshold` sub-steps per physics step while the body is slower
  // than `speedThreshold` (m/s) and `stepsAboveThreshold` above it; the body's wheels use the
  // largest count any of them asks for.
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // The vertical axis of the wheel's frame: the body's up, or the object's own without a body.
  Quaternion frameRotation() const;

 private:
  friend class bullet::WheelDrive;
  struct State {
    float spin = 0;       // rad/s, positive rolling forward
    float spinAngle = 0;  // degrees, for the pose
    float travel = -1;    // mount point to hub along the down axis; < 0 before the first step
    bool grounded = false;
  };
  PhysicsWorld* world_ = nullptr;
  State state_;
  float substepThreshold_ = 5;
  int stepsBelow_ = 3;
  int stepsAbove_ = 1;
};

}  // namespace gw
