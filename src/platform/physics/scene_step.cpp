// The step itself: requests from code, wheel forces, one Bullet step, poses written back.
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_drive.h"
#include "platform/transform.h"

namespace gw::bullet {

// Sync goes first so that requests and wheels meet bodies already built and placed. All requests
// are applied before the first wheel runs, so the order of bodies_ does not decide which
// velocities a wheel finds.
void Scene::Step(float dt) {
  Sync();
  for (auto& b : bodies_) ApplyCommands(*b, dt);
  for (auto& b : bodies_)
    if (b->inWorld && !b->params.kinematic && !b->wheels.empty()) WheelDrive::Run(*this, *b, dt);
  // One step of exactly dt: no sub-steps, no interpolation, the same work on every rerun.
  world().stepSimulation(dt, 0, dt);
  for (auto& b : bodies_) WriteBack(*b);
}

void Scene::ApplyCommands(BodyRecord& b, float dt) {
  // Taken and cleared before the check below, so requests to a body outside the world are dropped
  // instead of piling up until it enters.
  Rigidbody::Pending p = std::exchange(b.rb->pending_, {});
  if (!b.inWorld) return;
  btRigidBody& body = *b.body;
  if (b.params.kinematic) {
    if (p.position || p.rotation) {
      // A request for only one half keeps the other from the last pose. Bullet's origin is the
      // centre of mass, hence the added rot * com.
      Vector3 pos = p.position.value_or(b.lastPos);
      Quaternion rot = glm::normalize(p.rotation.value_or(b.lastRot));
      // Only the target: Bullet takes the velocity from the way there and pushes what is in it.
      body.setWorldTransform(ToBt(pos + rot * b.com, rot));
      body.activate(true);
      b.kinematicMoved = true;
    }
  } else {
    if (p.position || p.rotation) {
      Vector3 pos = p.position.value_or(b.lastPos);
      Quaternion rot = glm::normalize(p.rotation.value_or(b.lastRot));
      btTransform tf = ToBt(pos + rot * b.com, rot);
      body.setCenterOfMassTransform(tf);
      // The broadphase still holds the box of the old place.
      world().updateSingleAabb(&body);
      p.wake = true;
    }
    if (p.velocity) body.setLinearVelocity(ToBt(*p.velocity));
    if (p.angularVelocity) body.setAngularVelocity(ToBt(*p.angularVelocity));
    // Requested velocities are already set, so drag slows them too; a body still asleep is woken
    // further down and starts undamped. Dividing cannot reverse the motion: drag 2 at dt 0.02
    // gives v / 1.04.
    if (body.isActive()) {
      body.setLinearVelocity(body.getLinearVelocity() / (1 + b.rb->drag * dt));
      body.setAngularVelocity(body.getAngularVelocity() / (1 + b.rb->angularDrag * dt));
    }
    // An inverse mass of zero gives mass 0, which cancels velocity changes and accelerations. With
    // mass 4, a change of 2 and an acceleration of 10 over 0.02 s make an impulse of 8.8, which
    // Bullet divides back to 2.2.
    float mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    Vector3 impulse = p.impulse + (p.velocityChange + p.acceleration * dt) * mass;
    bool pushed = p.force != Vector3(0) || impulse != Vector3(0) || p.torque != Vector3(0) ||
                  p.angularImpulse != Vector3(0) || p.angularVelocityChange != Vector3(0) ||
                  p.angularAcceleration != Vector3(0);
    // Requests that add up to zero push nothing and let a sleeper lie, but an explicitly set
    // velocity wakes it even when it is zero.
    if (pushed || p.wake || p.velocity || p.angularVelocity) body.activate(true);
    if (pushed) {
      body.applyCentralForce(ToBt(p.force));
      body.applyCentralImpulse(ToBt(impulse));
      body.applyTorque(ToBt(p.torque));
      body.applyTorqueImpulse(ToBt(p.angularImpulse));
      Vector3 turn = p.angularVelocityChange + p.angularAcceleration * dt;
      // These turns bypass the inertia, so the angular factor has to be applied by hand to hold
      // locked axes.
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(turn) * body.getAngularFactor());
    }
  }
  b.awakeAtStepStart = body.isActive();
  b.stepStartVelocity = body.getLinearVelocity();
  b.stepStartAngular = body.getAngularVelocity();
}

void Scene::WriteBack(BodyRecord& b) {
  if (!b.inWorld) return;
  // A body that fell asleep during this step still moved in it, so it is written back once more.
  bool moved = b.params.kinematic ? b.kinematicMoved : (b.awakeAtStepStart || b.body->isActive());
  b.kinematicMoved = false;
  if (!moved) return;
  const btTransform& tf = b.body->getWorldTransform();
  Quaternion rot = FromBt(tf.getRotation());
  // Undoes the centre of mass offset added when the pose was set.
  Vector3 pos = FromBt(tf.getOrigin()) - rot * b.com;
  Transform& t = *b.rb->transform();
  t.SetPosition(pos);
  t.SetRotation(rot);
  // Compare later against what the transform actually holds, so rounding is not a teleport.
  const WorldPose held = t.worldPose();
  b.lastPos = held.position;
  b.lastRot = held.rotation;
}

}  // namespace gw::bullet
