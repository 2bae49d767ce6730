#pragma once
// World queries, as game code calls them; they answer from the live PhysicsWorld (nothing is hit
// when there is none). Ray casts pass through triggers; sphere overlaps report them.
#include <limits>
#include <vector>

#include "platform/math.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // faces the ray's origin
  float distance = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest solid collider on a layer of `layerMask` along the ray; `direction` need not be
  // of unit length. A shape the ray starts inside is not hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = DefaultRaycastLayers);
  // Every solid collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Colliders (triggers included) touching the sphere, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = AllLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vector3 gravity();
};

}  // namespace gw
