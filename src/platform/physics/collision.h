#pragma once
// What a component learns when its collider starts touching another solid collider.
#include <vector>

#include "platform/math.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // points away from the other collider, toward the receiver
  float separation = 0;     // negative while the shapes overlap
};

// Seen from the receiving side: `collider` and `rigidbody` are the other side's.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  // The other side's velocity minus the receiver's, at the moment of impact.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;

  GameObject* gameObject() const;
  // The other body's transform, or the other collider's when it has no body.
  Transform* transform() const;
};

}  // namespace gw
