#pragma once
// The base of every shape that takes part in physics. A collider with a rigid body on its object
// or on an ancestor moves with that body; one without is a static part of the world.
// Triggers take no part in collisions but report enter, stay and exit to the components of
// their object (and of the body's object), provided one of the two sides has a rigid body.
#include "platform/behaviour.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collision.h"
#include "platform/physics/shape_params.h"
#include "platform/reflection.h"

namespace gw {

class ContactTracker;
class PhysicsWorld;
class Rigidbody;
namespace bullet {
struct ColliderRecord;
class Scene;
}  // namespace bullet

class Collider : public Behaviour {
 public:
  static void Describe(Reflection<Collider>& r);

  bool isTrigger = false;

  // The nearest enabled rigid body on this object or above it, or null.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape; empty at the object's position while outside a world.
  Bounds bounds() const;

  // What the physical shape is built from; the world polls it every step.
  virtual ShapeParams shapeParams() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class bullet::Scene;
  friend class ContactTracker;
  PhysicsWorld* world_ = nullptr;
  bullet::ColliderRecord* record_ = nullptr;
};

}  // namespace gw
