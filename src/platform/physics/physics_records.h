#pragma once
// What the physics world keeps per body and per collider: the Bullet objects built for it and
// the values they were built from, so that a change made by code can be noticed and applied.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/physics/shape_factory.h"
#include "platform/physics/shape_params.h"
#include "platform/transform.h"

namespace gw {
class Collider;
class Rigidbody;
class TerrainData;
class WheelCollider;
}  // namespace gw

namespace gw::bullet {

struct BodyRecord;
struct ColliderRecord;

// Hung on every Bullet collision object as its user pointer.
struct ObjectInfo {
  BodyRecord* body = nullptr;        // a body's own object, or a trigger riding on the body
  ColliderRecord* single = nullptr;  // the one collider of a static object or a riding trigger
  bool trigger = false;
  bool dynamic = false;              // a non-kinematic body's own object
  bool shapeless = false;            // a body without solid colliders: collides with nothing
};

inline ObjectInfo* InfoOf(const btCollisionObject* o) { return static_cast<ObjectInfo*>(o->getUserPointer()); }

struct ColliderRecord {
  Collider* collider = nullptr;
  uint64_t serial = 0;           // join order: ties every ordering to something deterministic
  BodyRecord* body = nullptr;    // the body it rides on, if any
  bool dirty = true;             // shape or placement must be rebuilt
  ShapeParams params;                // what the shape was built from
  Vector3 scale{1, 1, 1};
  WorldPose pose;                // of its object, as the running sync found it (riding: scale only)
  WatchedPose watch;             // of a static collider's object
  bool trigger = false;
  int layer = 0;
  BuiltShape shape;
  std::unique_ptr<btCollisionObject> object;  // static colliders and riding triggers
  ObjectInfo info;
  int childIndex = -1;           // in the body's compound (solid colliders of a body)
  btTransform inBody = btTransform::getIdentity();  // shape frame in the body's transform frame
  Vector3 lastPos{0, 0, 0};      // object pose when last placed (static colliders)
  Quaternion lastRot{1, 0, 0, 0};
  std::shared_ptr<TerrainData> terrain;  // held while the height field reads its array
  int terrainListener = -1;
  bool terrainEdited = false;
  int editX0 = 0, editZ0 = 0, editX1 = 0, editZ1 = 0;  // samples touched since the last sync
};

// The body values that need a rebuild when they change.
struct BodyParams {
  float mass = 1;
  bool kinematic = false;
  bool useGravity = true;
  int constraints = 0;
  bool freezeRotation = false;
  bool automaticCenterOfMass = true;
  Vector3 centerOfMass{0, 0, 0};
  bool operator==(const BodyParams&) const = default;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint64_t serial = 0;
  bool dirty = true;
  bool inWorld = false;
  BodyParams params;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<ColliderRecord*> members;  // every collider riding on the body, join order
  std::vector<ColliderRecord*> solids;   // compound children, by child index
  std::vector<WheelCollider*> wheels;
  Vector3 com{0, 0, 0};                  // centre of mass in the transform's frame (unscaled)
  Vector3 lastPos{0, 0, 0};              // transform pose when last read or written
  Quaternion lastRot{1, 0, 0, 0};
  bool kinematicMoved = false;           // MovePosition/MoveRotation this step
  WatchedPose watch;                     // of the body's transform
  bool awakeAtStepStart = false;
  btVector3 stepStartVelocity{0, 0, 0};  // for collision reports: velocities before the solver
  btVector3 stepStartAngular{0, 0, 0};
};

}  // namespace gw::bullet
