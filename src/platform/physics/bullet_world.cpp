#include "platform/physics/bullet_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/physics_records.h"

namespace gw::bullet {

namespace {

// Colliders riding on one body may sit on different layers; Bullet filters whole objects, so the
// children of compound shapes are filtered here by the layer kept in each shape's user index.
const LayerMatrix* gLayers = nullptr;

bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  return !gLayers || gLayers->Collides(a->getUserIndex(), b->getUserIndex());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const ObjectInfo* ia = InfoOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectInfo* ib = InfoOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (!ia || !ib) return true;
  if (ia->shapeless || ib->shapeless) return false;
  if (ia->body && ia->body == ib->body) return false;
  if (ia->trigger || ib->trigger) return ia->body || ib->body;
  return ia->dynamic || ib->dynamic;
}

namespace {
// Bullet's default pools hold 4096 contact manifolds and algorithms, a few megabytes cleared at
// every scene load; a site needs far fewer, and past the pool Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // The scene updates the boxes of what it moves; Bullet updates those of awake bodies.
  world_->setForceUpdateAllAabbs(false);
  gLayers = &layers;
  gCompoundChildShapePairCallback = ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

BulletWorld::~BulletWorld() {
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
  gLayers = nullptr;
}

}  // namespace gw::bullet
