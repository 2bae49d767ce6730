// Ray casts and sphere overlaps: layer masks, triggers, order, compound bodies.
#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace gw::test {
namespace {

// One ray against one box: the layer the box is on, the mask the ray uses, and whether they should
// meet.
struct MaskCase {
  const char* name;
  int layer;
  int mask;
  bool hit;
};

class RaycastMasks : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMasks, HitOnlyLayersInTheMask) {
  GameObject* target = Object("Target", {0, 0, 5});
  target->layer = GetParam().layer;
  Box(target, {1, 1, 1});
  RaycastHit hit;
  bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, GetParam().mask);
  ASSERT_EQ(got, GetParam().hit);
  if (got) {
    EXPECT_EQ(hit.gameObject(), target);
    // The box is centred at z = 5 and 1 m deep, so its near face is at 4.5, and the normal points
    // back towards the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }
}

// A mask has one bit per layer: 1 << 10 picks layer 10 alone and ~(1 << 10) picks all the others.
// Layer 31 uses the sign bit of the int, so its mask is negative and a "greater than zero" test on
// the masked bit would miss it.
INSTANTIATE_TEST_SUITE_P(Layers, RaycastMasks,
                         ::testing::Values(MaskCase{"DefaultLayer", 0, Physics::DefaultRaycastLayers, true},
                                           MaskCase{"IgnoreRaycastByDefault", 2, Physics::DefaultRaycastLayers, false},
                                           MaskCase{"IgnoreRaycastWhenAsked", 2, Physics::AllLayers, true},
                                           MaskCase{"OwnLayerOnly", 10, 1 << 10, true},
                                           MaskCase{"AllButOwnLayer", 10, ~(1 << 10), false},
                                           MaskCase{"HighestLayer", 31, 1 << 31, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysPassTriggersAndShapesTheyStartInAndStopAtMaxDistance) {
  GameObject* zone = Object("Zone", {0, 0, 2});
  Box(zone, {1, 1, 1}, true);
  GameObject* start = Object("Start", {0, 0, 0});
  Box(start, {1, 1, 1});
  GameObject* wall = Object("Wall", {0, 0, 8});
  Box(wall, {4, 4, 1});
  RaycastHit hit;
  // The direction has length 2 on purpose: the distance must still come out in metres. The wall's
  // near face is at 8 - 0.5 = 7.5, past the box the ray starts in and the trigger at z = 2.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, Physics::Infinity, hit));
  EXPECT_EQ(hit.gameObject(), wall);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  // Ends 0.1 m short of the wall's face.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 7.4f, hit));
  // Backwards there is only the box that the ray starts in, which does not count as a hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, Physics::Infinity, hit));
  GameObject* ball = Object("Ball", {0, 0, -5});
  ball->AddComponent<SphereCollider>()->radius = 1;
  // The same rule for a sphere: a ray from its centre misses it, while one from z = -9 meets its
  // surface at z = -6, 3 m away.
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, -1}, Physics::Infinity, hit));
  ASSERT_TRUE(Physics::Raycast({0, 0, -9}, {0, 0, 1}, Physics::Infinity, hit));
  EXPECT_EQ(hit.gameObject(), ball);
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
}

TEST_F(PhysicsTest, RaycastAllListsEveryColliderNearestFirst) {
  // Created in the order 3, 1, 2, so a sorted result cannot come from creation order. Plate 1 has
  // its near face at 2 - 0.05 and the ray starts at -1, which gives 2.95.
  for (int i : {3, 1, 2}) Box(Object("Plate" + std::to_string(i), {0, 0, i * 2.0f}), {2, 2, 0.1f});
  auto hits = Physics::RaycastAll({0, 0, -1}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].gameObject()->name, "Plate" + std::to_string(i + 1));
    EXPECT_NEAR(hits[i].distance, (i + 1) * 2.0f + 1 - 0.05f, 1e-4f);
  }
}

TEST_F(PhysicsTest, RayReportsTheChildColliderOfABodyAndItsBody) {
  GameObject* truck = Object("Truck", {0, 1, 0});
  Box(truck, {2, 1, 4});
  Rigidbody* rb = Body(truck, 1000, true);
  // Object sets a world position even under a parent, so the bed is centred at y = 2 and its top
  // is at 2.5, while the truck's own top is at 1.5. The default ray passes through the bed and
  // lands on the truck.
  GameObject* bed = Object("Bed", {0, 2, -1}, truck);
  bed->layer = 2;  // not seen by default rays
  Box(bed, {2, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, -1}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.gameObject(), truck);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), rb);
  ASSERT_TRUE(Physics::Raycast({0, 10, -1}, {0, -1, 0}, 20, hit, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject(), bed);
  // The bed has no Rigidbody of its own, so its hit reports the one on its parent.
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersTriggersIncluded) {
  GameObject* a = Object("A", {1, 0, 0});
  Box(a, {1, 1, 1});
  GameObject* trigger = Object("Trigger", {-1, 0, 0});
  Box(trigger, {1, 1, 1}, true);
  GameObject* body = Object("Body", {0, 0, 1.2f});
  body->AddComponent<SphereCollider>();
  Body(body)->useGravity = false;
  GameObject* far = Object("Far", {5, 0, 0});
  Box(far, {1, 1, 1});
  GameObject* hidden = Object("Hidden", {0, -1, 0});
  hidden->layer = 9;
  Box(hidden, {1, 1, 1});

  // The boxes A, Trigger and Hidden each have a face 0.5 m from the origin, inside the 0.8 m
  // radius but outside the 0.3 m one used below. Far starts at 4.5 m.
  auto found = Physics::OverlapSphere({0, 0, 0}, 0.8f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject()->name);
  // Compares the order too: the colliders are expected in the order they were created.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Trigger", "Body", "Hidden"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.8f, ~(1 << 9)).size(), 3u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.3f).empty());
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedSinceTheLastStep) {
  GameObject* target = Object("Target", {0, 0, 5});
  Box(target, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // No step runs between the move and the next ray, so the query itself has to pick up the new
  // transform. The same goes for disabling the collider below.
  target->transform().SetPosition({0, 0, 9});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  target->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(PhysicsTest, LayerCollisionMatrixLetsBodiesPass) {
  Ground(0);
  GameObject* ghost = Object("Ghost", {0, 1, 0});
  ghost->layer = 12;
  Box(ghost, {1, 1, 1});
  Body(ghost);
  GameObject* solid = Object("Solid", {3, 1, 0});
  Box(solid, {1, 1, 1});
  Body(solid);
  // Set as (12, 0) and read back as (0, 12): the order of the two layers must not matter.
  physics->IgnoreLayerCollision(12, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 12));
  Steps(50);
  // The 50 steps are one second, a free fall of about 5 m, which takes the ghost from y = 1 to
  // about -4, well below the ground.
  EXPECT_LT(ghost->transform().position().y, -1);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, BoundsFollowTheShapeInTheWorld) {
  GameObject* box = Object("Box", {1, 2, 3});
  box->transform().localScale = {2, 1, 1};
  BoxCollider* c = Box(box, {1, 2, 3});
  c->center = {0.5f, 0, 0};
  Bounds b = c->bounds();
  // The centre offset is scaled with the object: 1 + 0.5 * 2 = 2. The width is 1 * 2 = 2, and the
  // other axes keep their size.
  EXPECT_NEAR(b.center.x, 2, 1e-3f);
  EXPECT_NEAR(b.size().x, 2, 0.1f);
  EXPECT_NEAR(b.size().y, 2, 0.1f);
  EXPECT_NEAR(b.size().z, 3, 0.1f);
}

}  // namespace
}  // namespace gw::test
