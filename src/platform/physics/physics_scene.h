#pragma once
// The Bullet side of the physics world: one record per joined body and collider, the Bullet
// objects built from them, and the work of keeping the two in step. Every list is kept in join
// order and every change is applied in that order, so a rerun builds the same world.
#include <memory>
#include <vector>

#include "platform/physics/bounds.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_records.h"

namespace gw {
class Transform;
}

namespace gw::bullet {

// A pair of colliders found touching after a step, with one contact point.
struct Touch {
  ColliderRecord* a;
  ColliderRecord* b;
  bool trigger;
  btVector3 pointOnB;
  btVector3 normalOnB;  // from b toward a
  float distance;
};

struct RayHit {
  ColliderRecord* collider = nullptr;
  float fraction = 1;
  btVector3 normal{0, 0, 0};
  const btCollisionObject* object = nullptr;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(WheelCollider* w);
  void Remove(WheelCollider* w);

  // Takes in what code changed since the last call: joins, removals, shape and body values,
  // transforms moved by code, terrain edits.
  void Sync();
  // Sync, forces and wheels, one Bullet step, moved bodies written back to their transforms.
  void Step(float dt);
  // A fresh Bullet world with every joined body and collider built again, in join order.
  void Rebuild();

  void SetLayerCollision(int a, int b, bool collide);
  const LayerMatrix& layers() const { return layers_; }

  std::vector<Touch> Touches();
  // Solid colliders along from→to whose layer is in `layerMask`, skipping `exclude`'s colliders.
  bool RayClosest(const btVector3& from, const btVector3& to, uint32_t layerMask, const BodyRecord* exclude,
                  RayHit& hit);
  std::vector<RayHit> RayAll(const btVector3& from, const btVector3& to, uint32_t layerMask);
  std::vector<ColliderRecord*> OverlapSphere(const btVector3& centre, float radius, uint32_t layerMask);
  // Where a ray along `direction` from `origin` leaves the box around everything; < 0: it misses.
  float DistanceToLeaveWorld(const btVector3& origin, const btVector3& direction);
  Bounds BoundsOf(const ColliderRecord& c);

  btDiscreteDynamicsWorld& world() { return bullet_->world(); }
  static ColliderRecord* ColliderAt(const ObjectInfo& info, int index);

 private:
  void ResolveAttachments();
  void NoticeChanges(ColliderRecord& c);
  void BuildBody(BodyRecord& b);
  // Bodies placed in this sync start their countdown to sleep; after the sync's own waking,
  // which would restart it.
  void StartSleepCountdowns();
  btCollisionShape* ShapeBody(BodyRecord& b, const Transform& t);
  void TakeOut(BodyRecord& b);
  void PlaceRidingTrigger(BodyRecord& b, ColliderRecord& m, const btTransform& frame);
  void PlaceStatic(ColliderRecord& c);
  void Unplace(ColliderRecord& c);
  void FollowBody(BodyRecord& b);
  void FollowStatic(ColliderRecord& c);
  void ListenToTerrain(ColliderRecord& c);
  void RefreshTerrain(ColliderRecord& c);
  void ApplyCommands(BodyRecord& b, float dt);
  void WriteBack(BodyRecord& b);
  void WakeIn(const btVector3& lo, const btVector3& hi);
  void WakeAround(const btCollisionObject& o);
  void DetachMember(ColliderRecord& c);

  LayerMatrix layers_;
  std::unique_ptr<BulletWorld> bullet_;
  btSphereShape placeholder_{0.05f};  // the shape of a body without solid colliders
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<BodyRecord*> placedThisSync_;  // dynamic bodies that entered the world in this sync
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<WheelCollider*> wheels_;
  uint64_t nextSerial_ = 1;
  bool attachmentsDirty_ = false;
};

BodyParams ParamsOf(const Rigidbody& rb);
// The collider's frame (position and rotation, no scale) in the frame of an ancestor.
btTransform FrameIn(const Transform& child, const Transform& ancestor);

}  // namespace gw::bullet
