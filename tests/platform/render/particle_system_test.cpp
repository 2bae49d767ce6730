// Emitters: how many particles live, where they go, and that they are drawn.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/time.h"
#include "render_fixture.h"

namespace gw::test {
namespace {

// The emitter starts by itself, without a call to Play. Other settings keep their defaults, and
// tests change them on the returned pointer before time advances.
ParticleSystem* Emitter(Engine& e, float rate, float lifetime) {
  auto* ps = e.CreateObject("Emitter")->AddComponent<ParticleSystem>();
  ps->emissionRate = rate;
  ps->startLifetime = lifetime;
  return ps;
}

TEST(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 30, 2);
  w.Seconds(1);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  w.Seconds(3);
  // After four seconds 120 particles have been born, but only those from the last two seconds are
  // alive: 30 * 2 = 60. The tolerance of 1 allows for births falling on either side of a frame.
  EXPECT_NEAR(ps->particleCount(), 60, 1) << "two seconds' worth alive at a time";
}

TEST(ParticleSystemTest, StopEndsTheEmissionAndTheLivingOnesDieOut) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 30, 1);
  w.Seconds(0.5);
  ps->Stop();
  EXPECT_GT(ps->particleCount(), 10);
  // Stop leaves about 15 particles alive. The youngest was born just before it, so waiting 1.1
  // seconds outlasts each one's life of 1 second.
  w.Seconds(1.1);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  w.Seconds(0.5);
  EXPECT_GT(ps->particleCount(), 10);
}

TEST(ParticleSystemTest, RunsOnTheScaledClock) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 30, 5);
  Time::timeScale = 0;
  w.Seconds(1);
  EXPECT_EQ(ps->particleCount(), 0);
  // The time scale is static and outlives this world, so it is put back for the tests that follow.
  Time::timeScale = 1;
}

TEST(ParticleSystemTest, SwitchingTheObjectOffAndOnRestartsTheEffect) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 30, 5);
  w.Seconds(1);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  // No frame runs between the switch and this check, so the roughly 30 earlier particles must have
  // been cleared by the switch itself.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
}

// A simulation space and the distance along x that its particles should follow when the emitter
// moves by 10.
struct SpaceCase {
  SimulationSpace space;
  float expectedShift;  // how far the particles moved with the emitter
};
class ParticleSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ParticleSpaceTest, WorldParticlesStayBehindAMovingEmitterLocalOnesGoWithIt) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 60, 10);
  ps->startSpeed = 0;
  ps->simulationSpace = GetParam().space;
  w.Seconds(0.5);
  ps->Stop();
  // No time passes between the two readings, so any shift comes from the emitter's transform alone
  // and not from particle motion.
  Vector3 before = ps->WorldPosition(ps->particles().front());
  ps->transform()->localPosition += Vector3(10, 0, 0);
  EXPECT_NEAR(ps->WorldPosition(ps->particles().front()).x - before.x, GetParam().expectedShift, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpaceTest,
                         ::testing::Values(SpaceCase{SimulationSpace::World, 0}, SpaceCase{SimulationSpace::Local, 10}));

TEST(ParticleSystemTest, ParticlesFlyAlongTheForwardAxisAndFallWithGravity) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 60, 10);
  // With no angle and no radius the cone shrinks to a line, so the start velocity has no sideways
  // part to blur the check.
  ps->coneAngle = 0;
  ps->coneRadius = 0;
  ps->startSpeed = 4;
  ps->simulationSpace = SimulationSpace::World;
  ps->transform()->localRotation = QuatFromEuler({0, 90, 0});  // forward is now +x
  w.Seconds(0.2);
  ps->Stop();
  // Gravity is switched on only after the births, so the first checks see the start velocity
  // unchanged. At 9.8 m/s² the next half second would then bring y to about -4.9, past the -4
  // limit.
  ps->gravityModifier = 1;
  EXPECT_GT(ps->particles().front().velocity.x, 3.9f);
  EXPECT_NEAR(ps->particles().front().velocity.z, 0, 1e-4f);
  w.Seconds(0.5);
  EXPECT_LT(ps->particles().front().velocity.y, -4.0f);
}

TEST(ParticleSystemTest, ABoxShapeSpreadsBirthsOverTheBox) {
  TestWorld w;
  ParticleSystem* ps = Emitter(w.engine, 200, 10);
  ps->shape = ParticleShape::Box;
  ps->boxSize = Vector3(10, 2, 6);
  ps->startSpeed = 0;
  w.Seconds(1);
  // The bounds start inside out, so the first particle sets both of them.
  Vector3 lo(1e9f), hi(-1e9f);
  for (auto& p : ps->particles()) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  // Births are random, so the lower limits only ask for a wide spread over the box, while the
  // upper limits are its exact size.
  EXPECT_GT(hi.x - lo.x, 8);
  EXPECT_LE(hi.x - lo.x, 10);
  EXPECT_LE(hi.y - lo.y, 2);
  EXPECT_GT(hi.z - lo.z, 4);
}

class ParticleDrawingTest : public RenderTest {};

TEST_F(ParticleDrawingTest, LivingParticlesAreDrawnInTheirStartColour) {
  auto* cam = engine().CreateObject("Camera")->AddComponent<Camera>();
  cam->clearFlags = ClearFlags::SolidColor;
  cam->clearColor = Color(0, 0, 0, 1);
  cam->transform()->localPosition = Vector3(0, 0, -10);
  ParticleSystem* ps = Emitter(engine(), 100, 1);
  ps->startColor = Color(1, 0, 0, 1);
  ps->startSize = 1;
  ps->startSpeed = 1;
  // The particles cover a small part of this area and the rest is black, hence the low limit for
  // red. Green must be exactly 0.
  Vector3 live = MeanColor(Frame(30), 0.3f, 0.2f, 0.7f, 0.8f);
  EXPECT_GT(live.r, 5);
  EXPECT_EQ(live.g, 0);
  ps->Stop();
  // Ninety frames are a second and a half, longer than the one second life, so the whole picture
  // must be black again.
  EXPECT_EQ(MeanColor(Frame(90), 0, 0, 1, 1), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace gw::test
