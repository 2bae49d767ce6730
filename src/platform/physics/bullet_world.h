#pragma once
// One Bullet dynamics world with everything it needs, built and torn down as a unit (members are
// destroyed in reverse order). Objects must be taken out of it before it goes.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/layer_matrix.h"

namespace gw::bullet {

// Which pairs of objects Bullet may consider at all: layers that collide, and the engine's rules
// (a trigger pair needs a body on one side, a solid pair a non-kinematic body on one side).
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class BulletWorld {
 public:
  explicit BulletWorld(const LayerMatrix& layers);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  btBroadphaseInterface& broadphase() { return *broadphase_; }

 private:
  PairFilter filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace gw::bullet
