#pragma once
// A body moved by the physics world. Its colliders are those on its object and on descendants
// that have no body of their own. Kinematic bodies are moved only by code (MovePosition, or by
// setting the transform) and push dynamic bodies without being pushed. Setting the transform of
// a dynamic body teleports it and keeps its velocity.
#include <optional>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class PhysicsWorld;
namespace bullet {
struct BodyRecord;
class Scene;
}  // namespace bullet

enum class ForceMode {
  Force,          // N, spread over the next step
  Acceleration,   // m/s², over the next step, whatever the mass
  Impulse,        // N·s, at once
  VelocityChange  // m/s, at once, whatever the mass
};

// Bits of Rigidbody::constraints; axes are world axes.
namespace RigidbodyConstraints {
enum : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
}

class Rigidbody : public Behaviour {
 public:
  static void Describe(Reflection<Rigidbody>& r);

  float mass = 1;
  float drag = 0;             // linear damping: each step v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  int constraints = RigidbodyConstraints::None;
  // When automatic, the centre of mass is the volume-weighted middle of the solid colliders;
  // otherwise `centerOfMass`, in the object's own frame (unscaled).
  bool automaticCenterOfMass = true;
  Vector3 centerOfMass{0, 0, 0};

  void SetCenterOfMass(const Vector3& local) {
    centerOfMass = local;
    automaticCenterOfMass = false;
  }
  Vector3 worldCenterOfMass() const;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const Vector3& w);

  bool IsSleeping() const;
  void WakeUp();

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre` along the line to the centre of mass, scaled by 1 - distance / radius
  // (nothing beyond the radius; a radius of 0 pushes at full force at any distance). A body whose
  // centre of mass sits on the centre has no direction to go and is not pushed.
  void AddExplosionForce(float force, const Vector3& centre, float radius, ForceMode mode = ForceMode::Force);

  // For kinematic bodies: reach this pose during the next step, pushing what is in the way.
  // A dynamic body is teleported.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class bullet::Scene;
  // Requests collected between steps and handed to the world at the start of the next one.
  struct Pending {
    Vector3 force{0, 0, 0}, acceleration{0, 0, 0}, impulse{0, 0, 0}, velocityChange{0, 0, 0};
    Vector3 torque{0, 0, 0}, angularAcceleration{0, 0, 0}, angularImpulse{0, 0, 0}, angularVelocityChange{0, 0, 0};
    std::optional<Vector3> velocity, angularVelocity, position;
    std::optional<Quaternion> rotation;
    bool wake = false;
  };
  PhysicsWorld* world_ = nullptr;
  bullet::BodyRecord* record_ = nullptr;
  Pending pending_;
};

}  // namespace gw
