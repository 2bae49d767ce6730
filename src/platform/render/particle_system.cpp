/*
 * Simulates one emitter's particles on the CPU and keeps a list of the enabled emitters for others
 * to walk. Enabling resets the particles and the emission debt and joins the list; disabling
 * leaves it. Each Update ages and removes particles, moves the survivors, then emits new ones, so
 * a newborn keeps its birth position and zero age until the next step. Positions and velocities
 * are held in the chosen simulation space throughout.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/render/active_list.h"
#include "platform/time.h"

namespace gw {

void ParticleSystem::Describe(Reflection<ParticleSystem>& r) {
  r.field("startSpeed", &ParticleSystem::startSpeed)
      .field("startColor", &ParticleSystem::startColor)
      .field("startSize", &ParticleSystem::startSize)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("shape", &ParticleSystem::shape)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("coneRadius", &ParticleSystem::coneRadius)
      .field("boxSize", &ParticleSystem::boxSize)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop);
}
GW_REGISTER_COMPONENT(ParticleSystem)

// Switching the object off and on again restarts the effect afresh.
void ParticleSystem::OnEnable() {
  ActiveList<ParticleSystem>::Add(this);
  particles_.clear();
  emissionDebt_ = 0;
  playing_ = playOnAwake;
}

void ParticleSystem::OnDisable() { ActiveList<ParticleSystem>::Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return ActiveList<ParticleSystem>::Items(); }

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() {
  playing_ = false;
  // Drops the pending fraction so that a later Play starts counting from zero.
  emissionDebt_ = 0;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime;
  // While scaled time stands still, nothing ages, moves or is emitted.
  if (dt <= 0) return;
  // Ages and removes in one sweep. The lifetime is read live, so shortening it also ends particles
  // already born.
  std::erase_if(particles_, [&](Particle& p) { return (p.age += dt) >= startLifetime; });
  Vector3 gravity = Vector3(0, -9.81f * gravityModifier, 0);
  // Local velocities are in the emitter's axes, so world-down is turned into them and a tilted
  // emitter's particles still fall downwards.
  if (simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    // Velocity is updated first, and the new value moves the particle.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!playing_) return;
  emissionDebt_ += emissionRate * dt;
  // At 10 per second and a step of 0.25, the debt is 2.5: two are emitted and 0.5 carries over.
  // Debt is paid even when the particle limit blocks Emit, so no burst follows once room appears.
  for (; emissionDebt_ >= 1; emissionDebt_ -= 1)
    if (static_cast<int>(particles_.size()) < maxParticles) Emit();
}

void ParticleSystem::Emit() {
  std::uniform_real_distribution<float> unit(0, 1);
  Vector3 position(0), direction(0, 0, 1);
  if (shape == ParticleShape::Box) {
    // Subtracting 0.5 centres the box: a side of 2 spans -1 to 1. The direction stays straight
    // forward.
    position = (Vector3(unit(random_), unit(random_), unit(random_)) - 0.5f) * boxSize;
  } else {
    // Uniform over the base disc; the direction leans out with the distance from the axis.
    float turn = 6.2831853f * unit(random_);
    // The square root evens out the area: a quarter of the draws fall within half the radius,
    // which holds a quarter of the disc.
    float spread = std::sqrt(unit(random_));
    Vector3 radial(std::cos(turn), std::sin(turn), 0);
    position = radial * (spread * coneRadius);
    // With a cone angle of 25, a particle at the rim leans 25 degrees and one halfway out 12.5.
    // The direction keeps unit length, so startSpeed alone sets the speed.
    float lean = glm::radians(coneAngle) * spread;
    direction = Vector3(0, 0, std::cos(lean)) + radial * std::sin(lean);
  }
  Particle p;
  p.position = position;
  p.velocity = direction * startSpeed;
  p.color = startColor;
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform()->TransformPoint(position);
    // Velocity is transformed as a direction, so the emitter's position does not leak into it.
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

}  // namespace gw
