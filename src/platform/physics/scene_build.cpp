// Building the Bullet side of bodies and colliders from their records.
#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"

namespace gw::bullet {

namespace {

// Below these speeds for two seconds a body falls asleep (its whole island with it). Boxes resting
// on a height field keep a little contact jitter (up to about 0.3 m/s and rad/s in spikes); these
// bounds still let a wall standing on the ground fall asleep within a few seconds.
constexpr float kSleepLinear = 0.5f;
constexpr float kSleepAngular = 0.5f;
// A body that enters the world lying still (a cone set on the ground, a brick laid in a wall)
// sleeps after this long instead of Bullet's two seconds: nothing has moved it yet, so there is
// no motion to wait out, and a site holds dozens of such props.
constexpr float kSleepAfterPlacing = 0.2f;

uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

}  // namespace

void Scene::StartSleepCountdowns() {
  for (BodyRecord* b : placedThisSync_)
    if (b->body->getActivationState() == ACTIVE_TAG)
      b->body->setDeactivationTime(gDeactivationTime - kSleepAfterPlacing);
  placedThisSync_.clear();
}

void Scene::TakeOut(BodyRecord& b) {
  for (ColliderRecord* m : b.members)
    if (m->object) Unplace(*m);
  if (b.inWorld) world().removeRigidBody(b.body.get());
  b.inWorld = false;
}

BodyParams ParamsOf(const Rigidbody& rb) {
  return {rb.mass, rb.isKinematic, rb.useGravity, rb.constraints, rb.freezeRotation, rb.automaticCenterOfMass,
          rb.centerOfMass};
}

namespace {

// Gravity, damping, sleeping and the frozen axes of a body.
void SetMotionRules(btRigidBody& body, const BodyParams& p) {
  bool gravity = p.useGravity && !p.kinematic;
  body.setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  if (!gravity) body.setGravity(btVector3(0, 0, 0));
  body.setDamping(0, 0);  // drag is ours, applied before each step
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  using namespace RigidbodyConstraints;
  int c = p.constraints;
  body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
  bool all = p.freezeRotation;
  body.setAngularFactor(btVector3(all || (c & FreezeRotationX) ? 0 : 1, all || (c & FreezeRotationY) ? 0 : 1,
                                  all || (c & FreezeRotationZ) ? 0 : 1));
}

}  // namespace

// The members' shapes in one compound about the centre of mass; returns the body's shape.
btCollisionShape* Scene::ShapeBody(BodyRecord& b, const Transform& t) {
  // The compound points at the members' shapes: it goes before any of them is rebuilt.
  b.compound.reset();
  b.solids.clear();
  for (ColliderRecord* m : b.members) {
    if (m->dirty) {
      m->shape = BuildShape(m->params, m->scale, true, m->layer);
      m->dirty = false;
    }
    m->inBody = FrameIn(*m->collider->transform(), t) * m->shape.offset;
    if (m->shape.shape && !m->trigger) b.solids.push_back(m);
  }
  if (b.params.automaticCenterOfMass) {
    btVector3 sum(0, 0, 0);
    float volume = 0;
    for (ColliderRecord* s : b.solids) {
      sum += s->inBody(s->shape.middle) * s->shape.volume;
      volume += s->shape.volume;
    }
    b.com = volume > 0 ? FromBt(sum / volume) : Vector3(0, 0, 0);
  } else {
    b.com = b.params.centerOfMass;
  }
  btTransform shift(btQuaternion::getIdentity(), -ToBt(b.com));
  b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
  for (size_t i = 0; i < b.solids.size(); ++i) {
    b.solids[i]->childIndex = static_cast<int>(i);
    b.compound->addChildShape(shift * b.solids[i]->inBody, b.solids[i]->shape.shape.get());
  }
  return b.solids.empty() ? static_cast<btCollisionShape*>(&placeholder_) : b.compound.get();
}

void Scene::BuildBody(BodyRecord& b) {
  TakeOut(b);
  const Rigidbody& rb = *b.rb;
  bool wasKinematic = b.params.kinematic;
  bool fresh = !b.body;
  bool wasAsleep = !fresh && b.body->getActivationState() == ISLAND_SLEEPING;
  b.params = ParamsOf(rb);
  const Transform& t = *rb.transform();
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();
  btCollisionShape* shape = ShapeBody(b, t);

  bool kinematic = b.params.kinematic;
  float mass = kinematic ? 0.0f : std::max(b.params.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (b.solids.empty()) {
    inertia = btVector3(mass, mass, mass) / 6;  // as a unit cube
  } else if (!kinematic) {
    const btTransform& only = b.compound->getChildTransform(0);
    if (b.solids.size() == 1 && only.getOrigin().fuzzyZero() && only.getBasis() == btMatrix3x3::getIdentity())
      b.solids[0]->shape.shape->calculateLocalInertia(mass, inertia);
    else
      b.compound->calculateLocalInertia(mass, inertia);
  }
  if (fresh) {
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    b.body->setUserPointer(&b.info);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
  }
  btRigidBody& body = *b.body;
  // Mass 0 marks a Bullet body static; ours is kinematic or dynamic, never static.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  SetMotionRules(body, b.params);
  btTransform placed = ToBt(pos + rot * b.com, rot);
  body.setCenterOfMassTransform(placed);
  body.setInterpolationWorldTransform(placed);
  if (fresh || kinematic || wasKinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();
  b.info = ObjectInfo{&b, nullptr, false, !kinematic, b.solids.empty()};
  uint32_t layerBits = 0;
  for (ColliderRecord* s : b.solids) layerBits |= LayerBit(s->layer);
  if (!layerBits) layerBits = LayerBit(rb.gameObject()->layer);
  world().addRigidBody(&body, static_cast<int>(layerBits), static_cast<int>(layers_.MaskFor(layerBits)));
  // A sleeping body frozen in place stays asleep; any other change wakes it.
  if (wasAsleep && kinematic) body.forceActivationState(ISLAND_SLEEPING);
  else body.activate(true);
  b.inWorld = true;
  if (fresh && !kinematic) placedThisSync_.push_back(&b);
  btTransform frame = ToBt(pos, rot);
  for (ColliderRecord* m : b.members)
    if (m->trigger && m->shape.shape) PlaceRidingTrigger(b, *m, frame);
  b.lastPos = pos;
  b.lastRot = rot;
  b.dirty = false;
  WakeAround(body);
}

void Scene::PlaceRidingTrigger(BodyRecord& b, ColliderRecord& m, const btTransform& frame) {
  m.object = std::make_unique<btCollisionObject>();
  m.object->setCollisionShape(m.shape.shape.get());
  m.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
  m.object->setWorldTransform(frame * m.inBody);
  m.info = ObjectInfo{&b, &m, true, false, false};
  m.object->setUserPointer(&m.info);
  world().addCollisionObject(m.object.get(), static_cast<int>(LayerBit(m.layer)),
                             static_cast<int>(layers_.MaskFor(LayerBit(m.layer))));
}

void Scene::PlaceStatic(ColliderRecord& c) {
  Unplace(c);
  ListenToTerrain(c);
  c.shape = BuildShape(c.params, c.scale, false, c.layer);
  c.dirty = false;
  c.terrainEdited = false;
  if (!c.shape.shape) return;
  c.lastPos = c.pose.position;
  c.lastRot = c.params.kind == ShapeKind::Terrain ? kIdentity : c.pose.rotation;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  c.object->setWorldTransform(ToBt(c.lastPos, c.lastRot) * c.shape.offset);
  c.info = ObjectInfo{nullptr, &c, c.trigger, false, false};
  c.object->setUserPointer(&c.info);
  world().addCollisionObject(c.object.get(), static_cast<int>(LayerBit(c.layer)),
                             static_cast<int>(layers_.MaskFor(LayerBit(c.layer))));
  // Statics sleep, so pairs of a static and a sleeping body cost nothing.
  c.object->forceActivationState(ISLAND_SLEEPING);
  WakeAround(*c.object);
}

void Scene::Unplace(ColliderRecord& c) {
  if (!c.object) return;
  world().removeCollisionObject(c.object.get());
  c.object.reset();
}


}  // namespace gw::bullet
