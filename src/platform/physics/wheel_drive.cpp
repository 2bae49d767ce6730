/*
 * Computes the suspension and tyre forces of one body's wheels and hands them to Bullet. Run first
 * casts a ray for every wheel, applies the spring load and gathers the grounded wheels as
 * contacts; it then solves their grip together on local copies of the body's velocities, and
 * finally advances the pose angles. Loads must come first because each one sets the grip limit of
 * its wheel. Spin and travel persist between steps in the wheel's own state.
 */
#include "platform/physics/wheel_drive.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/wheel_collider.h"

namespace gw::bullet {

namespace {

constexpr float kGravity = 9.81f;

struct Contact {
  WheelCollider* wheel;
  btVector3 r;        // contact point from the body's centre of mass
  btVector3 forward;  // rolling direction, in the ground plane
  btVector3 side;
  btVector3 groundVelocity;
  btRigidBody* ground;  // a dynamic body under the wheel takes the reactions
  float load;           // N
  float inertia;        // of the wheel about its axle
  btVector3 impulse{0, 0, 0};
};

// A solid disc, ½·m·r²: 20 kg at 0.5 m gives 2.5. The floor of 0.01 keeps the divisions by inertia
// finite for a massless wheel.
float SpinInertia(const WheelCollider& w) { return std::max(0.01f, 0.5f * w.mass * w.radius * w.radius); }

// Brakes and resistance slow the spin but never turn it back.
float Resist(float spin, float torque, float inertia, float h) {
  // With h 0.02, torque 100 and inertia 2.5 the drop is 0.8: a spin of 3 becomes 2.2, and -0.5
  // becomes 0.
  float drop = h * torque / inertia;
  return std::fabs(spin) <= drop ? 0.0f : spin - std::copysign(drop, spin);
}

// Speed gained at r along dir from a unit impulse along dir, counting both the push and the turn
// it causes.
float EffectiveInverseMass(const btRigidBody& body, const btVector3& r, const btVector3& dir) {
  btVector3 arm = r.cross(dir);
  return body.getInvMass() + arm.dot(body.getInvInertiaTensorWorld() * arm);
}

}  // namespace

void WheelDrive::Run(Scene& scene, BodyRecord& b, float dt) {
  btRigidBody& body = *b.body;
  bool driven = false;
  for (WheelCollider* w : b.wheels) driven = driven || w->motorTorque != 0;
  // A sleeping body would return below, so motor torque has to wake it first.
  if (driven) body.activate(true);
  if (!body.isActive()) return;

  btQuaternion rot = body.getWorldTransform().getRotation();
  btVector3 up = quatRotate(rot, btVector3(0, 1, 0));
  btVector3 com = body.getCenterOfMassPosition();
  float mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  float sprungMass = mass / static_cast<float>(b.wheels.size());

  std::vector<Contact> contacts;
  for (WheelCollider* w : b.wheels) {
    WheelCollider::State& st = w->state_;
    float inertia = SpinInertia(*w);
    btVector3 mount = ToBt(w->transform()->TransformPoint(w->center));
    float reach = w->suspensionDistance + w->radius;
    RayHit hit;
    uint32_t mask = scene.layers().MaskFor(1u << (w->gameObject()->layer & 31));
    if (!scene.RayClosest(mount, mount - up * reach, mask, &b, hit)) {
      st.grounded = false;
      st.travel = w->suspensionDistance;
      st.spin = Resist(st.spin + dt * w->motorTorque / inertia, std::fabs(w->brakeTorque), inertia, dt);
      continue;
    }
    st.grounded = true;
    float distance = hit.fraction * reach;
    st.travel = std::clamp(distance - w->radius, 0.0f, w->suspensionDistance);
    // With suspension 0.3 and radius 0.5, a hit at 0.6 gives travel 0.1 and compression 0.2.
    // Closer than the radius, travel stops at 0 while compression and the spring force keep
    // growing.
    float compression = reach - distance;
    btVector3 point = mount - up * distance;
    btVector3 normal = hit.normal.safeNormalize();

    btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(hit.object));
    btVector3 groundVelocity(0, 0, 0);
    if (ground) groundVelocity = ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
    // The velocity is taken before the pointer is dropped, so a moving kinematic platform still
    // carries the wheel but receives no reaction force.
    if (ground && ground->isStaticOrKinematicObject()) ground = nullptr;

    btVector3 r = point - com;
    float closing = -(body.getVelocityInLocalPoint(r) - groundVelocity).dot(up);
    const JointSpring& s = w->suspensionSpring;
    float rest = s.targetPosition * w->suspensionDistance;
    float load = std::max(0.0f, sprungMass * kGravity + s.spring * (compression - rest) + s.damper * closing);
    body.applyForce(up * load, r);
    if (ground) ground->applyForce(-up * load, point - ground->getCenterOfMassPosition());

    btQuaternion steer(btVector3(0, 1, 0), glm::radians(w->steerAngle));
    btVector3 heading = quatRotate(rot * steer, btVector3(0, 0, 1));
    btVector3 forward = (heading - normal * normal.dot(heading)).safeNormalize();
    contacts.push_back({w, r, forward, normal.cross(forward), groundVelocity, ground, load, inertia});
  }

  if (!contacts.empty()) {
    float speed = body.getLinearVelocity().length();
    int steps = 1;
    for (WheelCollider* w : b.wheels)
      steps = std::max(steps, speed < w->substepThreshold_ ? w->stepsBelow_ : w->stepsAbove_);
    float h = dt / static_cast<float>(steps);
    // Bullet's applyForce leaves velocities alone until its own step, so the sub-steps track their
    // pushes in these copies.
    btVector3 v = body.getLinearVelocity();
    btVector3 spinRate = body.getAngularVelocity();
    const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
    auto push = [&](Contact& c, const btVector3& j) {
      v += j * body.getInvMass();
      spinRate += invInertia * c.r.cross(j);
      c.impulse += j;
    };
    for (int k = 0; k < steps; ++k) {
      for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        WheelCollider::State& st = w.state_;
        st.spin += h * w.motorTorque / c.inertia;
        float resist = std::fabs(w.brakeTorque) + w.rollingResistance * c.load * w.radius;
        st.spin = Resist(st.spin, resist, c.inertia, h);

        btVector3 slip = v + spinRate.cross(c.r) - c.groundVelocity;
        // The impulse at which tyre surface and ground speed meet: each unit slows the surface by
        // r²/inertia and speeds the contact point up by the effective inverse mass.
        float along = (st.spin * w.radius - slip.dot(c.forward)) /
                      (w.radius * w.radius / c.inertia + EffectiveInverseMass(body, c.r, c.forward));
        float gripAlong = w.forwardFriction.stiffness * c.load * h;
        along = std::clamp(along, -gripAlong, gripAlong);
        st.spin -= along * w.radius / c.inertia;
        push(c, c.forward * along);

        // The forward push has changed the body's motion, so the slip is measured again.
        slip = v + spinRate.cross(c.r) - c.groundVelocity;
        float across = -slip.dot(c.side) / EffectiveInverseMass(body, c.r, c.side);
        float gripAcross = w.sidewaysFriction.stiffness * c.load * h;
        push(c, c.side * std::clamp(across, -gripAcross, gripAcross));
      }
    }
    for (Contact& c : contacts) {
      // Spread over dt, the summed impulse becomes a constant force with the same effect in
      // Bullet's step.
      body.applyForce(c.impulse / dt, c.r);
      if (c.ground)
        c.ground->applyForce(-c.impulse / dt, c.r + com - c.ground->getCenterOfMassPosition());
    }
  }

  for (WheelCollider* w : b.wheels) {
    WheelCollider::State& st = w->state_;
    st.spinAngle = std::fmod(st.spinAngle + glm::degrees(st.spin * dt), 360.0f);
  }
}

}  // namespace gw::bullet
