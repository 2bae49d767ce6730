// Bodies: gravity, kinematic bodies, forces, explosions, sleeping, removal at run time.
#include "physics_fixture.h"

namespace gw::test {
namespace {

// Fifty steps of 0.02 s make one second. The drop is 9.81 · 0.0004 · 1275 = 5.003 m, where ½gt²
// would give 4.905 m, so the 1 mm tolerance pins down the order of integration as well as the
// strength of gravity.
TEST_F(PhysicsTest, BodyFallsUnderGravity) {
  GameObject* ball = Object("Ball", {0, 10, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* rb = Body(ball);
  Steps(50);
  // Bullet integrates velocity first: after n steps the drop is g·dt²·n(n+1)/2.
  float expected = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  EXPECT_NEAR(10 - ball->transform().position().y, expected, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsTest, BoxComesToRestOnTheGroundAndReportsTheImpactOnce) {
  Ground(0);
  GameObject* box = Object("Box", {0, 2, 0});
  Box(box, {1, 1, 1});
  Body(box, 5);
  Probe(box, "box");
  Steps(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  // This has to be an ASSERT: First returns -1 when the report is absent, and the next line would
  // then index outside the log.
  ASSERT_EQ(Count("box:CollisionEnter:Ground"), 1);
  const Collision& hit = log[First("box:CollisionEnter:Ground")].collision;
  // The sign is part of the check: the box moves down, yet the reported velocity is positive, so
  // it is that of the other object relative to the probe's own. The contact normal below likewise
  // points up, from the ground towards the box.
  EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // fell 1.5 m: about 5.4 m/s
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject()->name, "Ground");
}

// The ball weighs fifty times as much as the wall, so a wall that gave way to mass at all would
// show it. Its pose is compared exactly, without a tolerance.
TEST_F(PhysicsTest, KinematicBodyIsNotPushedButPushes) {
  GameObject* wall = Object("Wall", {0, 1, 0});
  Box(wall, {1, 2, 4});
  Body(wall, 1, true);
  Probe(wall, "wall");
  GameObject* ball = Object("Ball", {-3, 1, 0});
  ball->AddComponent<SphereCollider>();
  Body(ball, 50)->useGravity = false;
  ball->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
  Steps(60);
  EXPECT_EQ(wall->transform().position(), Vector3(0, 1, 0));
  EXPECT_EQ(wall->transform().rotation(), kIdentity);
  EXPECT_LT(ball->transform().position().x, -0.9f);  // bounced off or stopped at the wall
  EXPECT_EQ(Count("wall:CollisionEnter:Ball"), 1);

  // Moved by code into a resting box, it shoves the box along.
  GameObject* crate = Object("Crate", {3, 1, 0});
  Box(crate, {1, 1, 1});
  Body(crate, 1)->useGravity = false;
  // Mover sees a kinematic body and goes through MovePosition. In 60 steps (1.2 s) at 3 m/s the
  // wall covers about 3.6 m and closes the 2 m gap to the crate on the way. Its front face ends
  // near x = 4.1, so the half-metre crate centre must be beyond 4.
  wall->AddComponent<Mover>()->velocity = {3, 0, 0};
  Steps(60);
  EXPECT_GT(crate->transform().position().x, 4.0f);
  EXPECT_GT(wall->transform().position().x, 2.5f);
}

// The block's underside lies at 0.4 - 0.5 = -0.1, so the two shapes overlap by 10 cm throughout.
// Even so, the block must not be pushed out and no contact may be reported.
TEST_F(PhysicsTest, KinematicBodiesTouchingStaticsDoNotCollide) {
  Ground(0);
  GameObject* block = Object("Block", {0, 0.4f, 0});  // sunk into the ground
  Box(block, {1, 1, 1});
  Body(block, 1, true);
  Probe(block, "block");
  Steps(10);
  EXPECT_EQ(block->transform().position(), Vector3(0, 0.4f, 0));
  EXPECT_TRUE(log.empty());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  // Force is 10 / 2 · 0.02 = 0.1 and Acceleration leaves out the mass: 10 · 0.02 = 0.2. Impulse
  // leaves out the time: 10 / 2 = 5, and VelocityChange leaves out both: 10.
  float speedAfterOneStep;  // 10 units along x on a 2 kg body, 0.02 s step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByModeAndMass) {
  GameObject* box = Object("Box", {0, 5, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box, 2);
  rb->useGravity = false;
  rb->angularDrag = 0;
  Steps(1);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  rb->AddTorque({0, 10, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().speedAfterOneStep, 1e-4f);
  EXPECT_GT(rb->angularVelocity().y, 0);
  Steps(1);  // forces last one step, impulses stay
  EXPECT_NEAR(rb->velocity().x, GetParam().speedAfterOneStep, 1e-4f);
}

// The last argument names each case after its mode instead of its index. GoogleTest accepts only
// unique names of letters, digits and underscores here, so a new ForceCase needs a name of that
// kind.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExplosionPushesOutwardWithLinearFalloff) {
  const Vector3 centre(0, 5, 0);
  const float force = 100, radius = 5;
  struct Brick {
    Rigidbody* rb;
    Vector3 offset;
  };
  std::vector<Brick> bricks;
  for (Vector3 offset : {Vector3(1, 0, 0), Vector3(0, 0, -2), Vector3(-3, 0, 0), Vector3(0, 4.5f, 0), Vector3(6, 0, 0)}) {
    GameObject* go = Object("Brick", centre + offset);
    Box(go, {0.2f, 0.1f, 0.1f});
    Rigidbody* rb = Body(go, 1);
    rb->useGravity = false;
    bricks.push_back({rb, offset});
  }
  Steps(1);
  for (auto& b : bricks) b.rb->AddExplosionForce(force, centre, radius);
  Steps(1);
  for (auto& b : bricks) {
    float d = glm::length(b.offset);
    // The push acts as a force for one step on a 1 kg brick. At distance 1 it gives 100 · (1 -
    // 1/5) · 0.02 = 1.6 m/s, at 4.5 only 0.2, and at 6, outside the radius, nothing. Distance
    // counts to the brick's centre: measured to the near face, the first brick would get 1.64.
    float expected = d < radius ? force * (1 - d / radius) * 0.02f : 0.0f;
    Vector3 v = b.rb->velocity();
    EXPECT_NEAR(glm::length(v), expected, 1e-4f) << "at distance " << d;
    // A brick out of range has zero velocity, and normalizing that would give NaN, so direction is
    // checked only where a push is expected.
    if (expected > 0) {
      EXPECT_GT(glm::dot(glm::normalize(v), b.offset / d), 0.9999f);
    }
  }
}

// With the blast exactly at the centre the offset has no length, and dividing by it would fill the
// velocity with NaN. The body must get no push at all.
TEST_F(PhysicsTest, ExplosionAtTheCentreOfMassHasNoDirection) {
  GameObject* go = Object("Brick", {0, 5, 0});
  Box(go, {1, 1, 1});
  Rigidbody* rb = Body(go, 1);
  rb->useGravity = false;
  Steps(1);
  rb->AddExplosionForce(500, go->transform().position(), 5);
  Steps(1);
  EXPECT_EQ(rb->velocity(), Vector3(0));
}

TEST_F(PhysicsTest, RestingBodySleepsAndWakesWhenPushed) {
  Ground(0);
  GameObject* box = Object("Box", {0, 0.55f, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Steps(20);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  Vector3 rest = box->transform().position();
  Steps(10);
  // Exact equality holds because a sleeping body is not simulated: even tiny solver corrections
  // would show here.
  EXPECT_EQ(box->transform().position(), rest);

  rb->WakeUp();
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());

  // No WakeUp comes first: the force itself has to wake the body, or the push would be lost.
  rb->AddForce({0, 0, 300});
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(box->transform().position().z, rest.z + 0.01f);
}

// A prop set down lying still has no motion to wait out: it sleeps within a fraction of a second.
// Once it has moved, or been woken, it waits out the full two seconds of stillness again.
TEST_F(PhysicsTest, ABodySetDownStillSleepsSoonAndOneThatMovedWaitsLonger) {
  // Both bodies share one world, and only the starting height differs: the first box begins
  // exactly on the ground, the second 10 cm above it. They stand 3 m apart, so the landing of one
  // cannot disturb the other.
  Ground(0);
  GameObject* still = Object("Still", {0, 0.5f, 0});
  Box(still, {1, 1, 1});
  Rigidbody* placed = Body(still);
  GameObject* dropped = Object("Dropped", {3, 0.6f, 0});
  Box(dropped, {1, 1, 1});
  Rigidbody* falling = Body(dropped);
  Steps(5);
  EXPECT_FALSE(placed->IsSleeping()) << "0.1 s";
  Steps(20);
  EXPECT_TRUE(placed->IsSleeping()) << "0.5 s after it was set down";
  Steps(40);
  EXPECT_FALSE(falling->IsSleeping()) << "1.3 s: it fell 10 cm and landed";
  Steps(100);
  EXPECT_TRUE(falling->IsSleeping());

  placed->WakeUp();
  Steps(60);
  EXPECT_FALSE(placed->IsSleeping()) << "woken, it stays awake for longer than a freshly placed body";
  Steps(100);
  EXPECT_TRUE(placed->IsSleeping());
}

// Going kinematic must not wake the body, but going back must: otherwise a body released after its
// support had gone would stay hanging in the air.
TEST_F(PhysicsTest, FreezingASleepingBodyKeepsItAsleep) {
  Ground(0);
  GameObject* box = Object("Box", {0, 0.55f, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Steps(250);
  ASSERT_TRUE(rb->IsSleeping());
  rb->isKinematic = true;
  Steps(1);
  EXPECT_TRUE(rb->IsSleeping());
  rb->isKinematic = false;
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, DragSlowsByItsFactorEachStep) {
  GameObject* ball = Object("Ball", {0, 5, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* rb = Body(ball);
  rb->useGravity = false;
  rb->drag = 2;
  Steps(1);
  rb->SetVelocity({10, 0, 0});
  Steps(10);
  // Each step divides the speed by 1 + 2 · 0.02 = 1.04, leaving 6.756 m/s after ten. Multiplying
  // by 0.96 instead would leave 6.648 and a true exponential 6.703, both far outside the
  // tolerance.
  EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02f), 10.0f), 1e-3f);
}

TEST_F(PhysicsTest, TeleportKeepsVelocityAndMovesTheBody) {
  GameObject* ball = Object("Ball", {0, 5, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* rb = Body(ball);
  rb->useGravity = false;
  rb->SetVelocity({1, 0, 0});
  Steps(2);
  ball->transform().SetPosition({100, 5, 0});
  Steps(1);
  // The extra 0.02 is one step of travel at 1 m/s from the new place. The jump itself must not be
  // taken for motion, which would show up as a huge velocity.
  EXPECT_NEAR(ball->transform().position().x, 100.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, ReleasingAKinematicBrickLetsItFall) {
  Ground(0);
  GameObject* brick = Object("Brick", {0, 3, 0});
  Box(brick, {0.4f, 0.2f, 0.2f});
  Rigidbody* rb = Body(brick, 5, true);
  Steps(20);
  EXPECT_EQ(brick->transform().position().y, 3);
  // Mass and drag change together with the release, and the body must take up all three while
  // already in the world. It then falls 2.9 m and rests at half its 0.2 m height.
  rb->isKinematic = false;
  rb->mass = 1;
  rb->drag = 2;
  Steps(150);
  EXPECT_NEAR(brick->transform().position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, DestroyingTheBodyLeavesItsColliderAsScenery) {
  Ground(0);
  GameObject* barrier = Object("Barrier", {0, 0.5f, 0});
  Box(barrier, {1, 1, 1});
  Rigidbody* rb = Body(barrier);
  Steps(30);
  Destroy(rb);
  Steps(1);
  EXPECT_EQ(barrier->GetComponent<Rigidbody>(), nullptr);
  GameObject* box = Object("Box", {0, 3, 0});
  Box(box, {0.5f, 0.5f, 0.5f});
  Body(box);
  Probe(box, "box");
  Steps(120);
  // The barrier's top is at 1 m and half the box is 0.25 m, hence 1.25. Had the collider gone with
  // its body, the box would lie at 0.25, as it does once the collider is destroyed too.
  EXPECT_NEAR(box->transform().position().y, 1.25f, 0.03f);  // resting on the barrier
  EXPECT_EQ(Count("box:CollisionEnter:Barrier"), 1);

  Destroy(barrier->GetComponent<BoxCollider>());
  Steps(120);
  EXPECT_NEAR(box->transform().position().y, 0.25f, 0.03f);  // woke and fell to the ground
}

TEST_F(PhysicsTest, ScaleAppliesToColliders) {
  Ground(0);
  GameObject* box = Object("Big", {0, 3, 0});
  box->transform().localScale = {2, 3, 2};
  Box(box, {1, 1, 1});
  Body(box);
  Steps(150);
  // The unit box is scaled to 3 m in height, so its centre rests at 1.5; an unscaled shape would
  // settle at 0.5.
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.03f);
}

// Tilted by 30°, the box lands on an edge that is not below its centre, so the contact would tip
// it flat if rotation were free.
TEST_F(PhysicsTest, FreezeRotationKeepsTheBodyUpright) {
  Ground(0);
  GameObject* box = Object("Box", {0, 2, 0});
  box->transform().SetEulerAngles({0, 0, 30});
  Box(box, {1, 1, 1});
  Body(box)->freezeRotation = true;
  Steps(100);
  EXPECT_NEAR(box->transform().eulerAngles().z, 30, 1e-3f);
}

}  // namespace
}  // namespace gw::test
