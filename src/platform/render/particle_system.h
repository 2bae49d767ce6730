#pragma once
// A particle emitter (snow, pouring sand, exhaust, marker sparkle). Particles leave the shape
// along the object's forward axis (the cone spreads them by `coneAngle`), live `startLifetime`
// seconds of scaled time and are drawn as soft camera-facing discs.
#include <random>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/render/enum_codec.h"

namespace gw {

enum class ParticleShape { Box, Cone };
template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<ParticleShape, const char*> table[] = {{ParticleShape::Box, "box"},
                                                                    {ParticleShape::Cone, "cone"}};
};
// World: particles stay where they were born when the emitter moves. Local: they move with it.
enum class SimulationSpace { World, Local };
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::pair<SimulationSpace, const char*> table[] = {{SimulationSpace::World, "world"},
                                                                      {SimulationSpace::Local, "local"}};
};

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;  // the start colour at birth: changing it affects only new particles
    float age = 0;
  };

  float startSpeed = 5;
  Color startColor{1, 1, 1, 1};
  float startSize = 0.3f;
  float startLifetime = 5;
  float emissionRate = 10;  // particles per second
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25;   // degrees from the forward axis
  float coneRadius = 0.5f;
  Vector3 boxSize{1, 1, 1};
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float gravityModifier = 0;
  bool playOnAwake = true;

  static void Describe(Reflection<ParticleSystem>& r);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts emitting; Stop ends the emission and lets the living particles die out.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  void Clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // World position of a particle.
  Vector3 WorldPosition(const Particle& p) const;

  // Enabled emitters on active objects, in enabling order.
  static const std::vector<ParticleSystem*>& All();

 private:
  void Emit();

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
  float emissionDebt_ = 0;
  bool playing_ = false;
};

}  // namespace gw
