#pragma once
// The physics simulation (Bullet underneath), as an engine subsystem. Each fixed step it takes
// in what code changed (new or removed bodies and colliders, teleports, kinematic moves, forces,
// wheel forces), advances the world once by the step, writes the moved bodies back to their
// transforms, then reports trigger enter / stay / exit and collision enter to the components.
// Every scene load gets a freshly built world, so a rerun of a scene repeats bit for bit.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace gw {

class Collider;
class Rigidbody;
class WheelCollider;
namespace bullet {
class Scene;
}
class ContactTracker;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's physics world, or null.
  static PhysicsWorld* Find();

  void FixedStep(float dt) override;
  void AfterSceneLoad() override;

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  Vector3 gravity() const { return {0, -9.81f, 0}; }

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit, int layerMask);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask);
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask);

  // Components join in their OnEnable and leave in their OnDisable.
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(WheelCollider* wheel);
  void Remove(WheelCollider* wheel);

  bullet::Scene& scene() { return *scene_; }

 private:
  std::unique_ptr<bullet::Scene> scene_;
  std::unique_ptr<ContactTracker> contacts_;
};

}  // namespace gw
