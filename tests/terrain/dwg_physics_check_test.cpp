// A loose piece freezes once it has slept for more than 2 s, and not before.
#include "terrain/dwg_physics_check.h"

#include "platform/physics/physics_fixture.h"

namespace gw::test {
namespace {

class SettleTest : public PhysicsTest {};

TEST_F(SettleTest, APieceAsleepExactly2SecondsIsFrozenOnlyOneStepLater) {
  Ground();
  GameObject* brick = Object("Brick", {0, 0.2f, 0});
  Box(brick, {0.5f, 0.25f, 0.25f});
  Rigidbody* rb = Body(brick);
  auto* check = brick->AddComponent<DWGPhysicsCheck>();
  int guard = 0;
  while (!rb->IsSleeping() && ++guard < 2000) Steps(1);
  ASSERT_TRUE(rb->IsSleeping());
  // The step that found it asleep counted nothing yet; 100 more steps of 0.02 s make 2 s.
  Steps(100);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_FALSE(check->sleeping);
  Steps(1);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(check->sleeping);
  EXPECT_FLOAT_EQ(check->timer, 0);
}

TEST_F(SettleTest, WakingUpStartsTheCountAgain) {
  Ground();
  GameObject* brick = Object("Brick", {0, 0.2f, 0});
  Box(brick, {0.5f, 0.25f, 0.25f});
  Rigidbody* rb = Body(brick);
  auto* check = brick->AddComponent<DWGPhysicsCheck>();
  int guard = 0;
  while (!rb->IsSleeping() && ++guard < 2000) Steps(1);
  Steps(60);
  EXPECT_GT(check->timer, 1.0f);
  rb->AddForce({0, 50, 0}, ForceMode::Impulse);
  Steps(2);
  EXPECT_FLOAT_EQ(check->timer, 0);
  EXPECT_FALSE(rb->isKinematic);
}

}  // namespace
}  // namespace gw::test
