// A loose piece freezes once it has slept for more than 2 s, and not before.
#include "terrain/dwg_physics_check.h"

#include <vector>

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

// Something moving runs into a frozen piece: it thaws and gives way. A piece that was held still
// from the start (a standing brick) is not this component's to let go.
TEST_F(SettleTest, AFrozenPieceGivesWayToWhatRunsIntoIt) {
  Ground();
  GameObject* rubble = Object("Rubble", {0, 0.2f, 0});
  Box(rubble, {0.5f, 0.25f, 0.25f});
  Rigidbody* rb = Body(rubble);
  rubble->AddComponent<DWGPhysicsCheck>();
  GameObject* standing = Object("Standing", {3, 0.2f, 0});
  Box(standing, {0.5f, 0.25f, 0.25f});
  Rigidbody* held = Body(standing);
  held->isKinematic = true;
  standing->AddComponent<DWGPhysicsCheck>();
  int guard = 0;
  while (!rb->isKinematic && ++guard < 3000) Steps(1);
  ASSERT_TRUE(rb->isKinematic) << "froze";
  Steps(200);
  std::vector<Rigidbody*> blocks;
  for (float x : {-1.5f, 1.5f}) {  // one block thrown at each
    GameObject* block = Object("Block", {x, 0.2f, 0});
    Box(block, {0.2f, 0.2f, 0.2f});
    blocks.push_back(Body(block));
    blocks.back()->SetVelocity({4, 0, 0});
  }
  Steps(30);
  EXPECT_FALSE(rb->isKinematic) << "the rubble thawed";
  for (Rigidbody* b : blocks) b->SetVelocity({4, 0, 0});  // and the next shove moves it
  Steps(20);
  EXPECT_GT(rubble->transform().position().x, 0.05f);
  EXPECT_TRUE(held->isKinematic) << "the standing piece stays put";
  EXPECT_NEAR(standing->transform().position().x, 3, 1e-4f);
}

}  // namespace
}  // namespace gw::test
