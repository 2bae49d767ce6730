/*
 * Checks how a Transform turns local position, Euler angles and scale into a world pose and back.
 * The tests build small hierarchies in a TestWorld, write local values, then read world ones
 * through the accessors, worldPose() or a WatchedPose. Hand-worked numbers get a tolerance, while
 * two routes to the same pose must agree exactly. Angles are in degrees, x being pitch and y yaw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "test_world.h"

namespace gw::test {
namespace {

struct EulerCase {
  Vector3 in;
  Vector3 out;
};

TEST(TransformAngles, EulerAnglesReadBackInZeroTo360) {
  TestWorld w;
  Transform& t = w.Create("T")->transform();
  // Angles outside the range wrap by whole turns: -90 reads 270, and 725 less two turns reads 5.
  for (const EulerCase& c : {EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                             EulerCase{{30, 45, 10}, {30, 45, 10}}, EulerCase{{-20, 0, 0}, {340, 0, 0}},
                             EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{0, 725, 0}, {0, 5, 0}},
                             EulerCase{{0, 0, -30}, {0, 0, 330}}}) {
    t.SetLocalEulerAngles(c.in);
    Vector3 e = t.localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_NEAR(c.out[i], e[i], 1e-3) << "axis " << i << " of (" << c.in.x << "," << c.in.y << "," << c.in.z << ")";
    }
  }
}

TEST(TransformAngles, YawTurnsForwardTowardsRight) {
  TestWorld w;
  Transform& t = w.Create("T")->transform();
  t.SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(1, t.forward().x, 1e-5);
  t.SetLocalEulerAngles({90, 0, 0});
  EXPECT_NEAR(-1, t.forward().y, 1e-5) << "positive pitch looks down";
}

TEST(TransformHierarchy, WorldValuesComposeAndReparentingKeepsTheWorldPose) {
  TestWorld w;
  GameObject* parent = w.Create("Parent");
  GameObject* child = w.Create("Child", parent);
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().localScale = {2, 2, 2};
  child->transform().localPosition = {0, 0, 1};
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
  // the parent to (12, 0, 0).
  Vector3 p = child->transform().position();
  EXPECT_NEAR(12, p.x, 1e-4);
  EXPECT_NEAR(0, p.z, 1e-4);
  EXPECT_NEAR(90, child->transform().eulerAngles().y, 1e-3);

  // Without a second argument the world pose is kept, so the local values are rewritten: x becomes
  // 12 and the scale 1 * 2 = 2.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(12, child->transform().position().x, 1e-4);
  EXPECT_NEAR(2, child->transform().localScale.x, 1e-4);
  child->transform().SetParent(&parent->transform(), false);
  // Local values kept: (12, 0, 0) scaled by 2 and turned a quarter lands 24 m behind the parent.
  EXPECT_NEAR(10, child->transform().position().x, 1e-3);
  EXPECT_NEAR(-24, child->transform().position().z, 1e-3);
  EXPECT_EQ(child->transform().gameObject(), parent->transform().GetChild(0)->gameObject());
  EXPECT_EQ("/Parent/Child", child->path());
}

// The physics compares poses to the bit to tell a moved object from a still one: the one-walk
// pose must round exactly as the accessors do, at every depth, past the deepest it walks itself.
TEST(TransformHierarchy, WorldPoseIsBitForBitTheAccessors) {
  TestWorld w;
  GameObject* parent = nullptr;
  for (int depth = 0; depth < 70; ++depth) {
    GameObject* go = w.Create("Link" + std::to_string(depth), parent);
    Transform& t = go->transform();
    t.localPosition = {0.37f * depth - 3.1f, 1.0f / (depth + 3), -0.913f};
    t.SetLocalEulerAngles({7.3f * depth, 13.9f - depth, 0.71f * depth});
    // The z scales 0.61 and 1.7 multiply to 1.037 a pair, so 70 links compound to only about 3.6
    // and neither blow up nor fade to zero.
    t.localScale = {1.013f, 0.997f, depth % 2 ? 1.7f : 0.61f};
    const WorldPose pose = t.worldPose();
    // ASSERT stops at the first depth that differs, since each deeper link builds on it.
    ASSERT_EQ(t.position(), pose.position) << "depth " << depth;
    ASSERT_EQ(t.rotation(), pose.rotation) << "depth " << depth;
    ASSERT_EQ(t.lossyScale(), pose.scale) << "depth " << depth;
    parent = go;
  }
}

// A watched pose is only worked out again when its chain changed, so every kind of change
// anywhere up the chain must show in the next look.
TEST(TransformHierarchy, AWatchedPoseSeesEveryChangeUpItsChain) {
  TestWorld w;
  GameObject* root = w.Create("Root");
  GameObject* middle = w.Create("Middle", root);
  GameObject* leaf = w.Create("Leaf", middle);
  GameObject* other = w.Create("Other");
  other->transform().localPosition = {0, 5, 0};
  leaf->transform().localPosition = {1, 0, 0};
  WatchedPose watch;
  // The order matters, as each change builds on the last. The leaf goes from (1, 0, 0) to (2, 0,
  // 0), (0, 0, -2), (0, 0, -4), (0, 0, -1), (0, 5, -2) and back to (2, 0, 0), so a stale pose
  // differs at every step.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the object moves", [&] { leaf->transform().localPosition = {2, 0, 0}; }},
      {"a parent turns", [&] { middle->transform().SetLocalEulerAngles({0, 90, 0}); }},
      {"the root is rescaled", [&] { root->transform().localScale = {2, 2, 2}; }},
      {"the root moves", [&] { root->transform().localPosition = {0, 0, 3}; }},
      {"a parent is re-parented", [&] { middle->transform().SetParent(&other->transform(), false); }},
      {"the object leaves its parent", [&] { leaf->transform().SetParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    // Primes the watch before the change; in the first round an unprimed watch would have nothing
    // stale to return.
    watch.Of(leaf->transform());
    change();
    const WorldPose seen = watch.Of(leaf->transform());
    const WorldPose now = leaf->transform().worldPose();
    EXPECT_EQ(now.position, seen.position) << what;
    EXPECT_EQ(now.rotation, seen.rotation) << what;
    EXPECT_EQ(now.scale, seen.scale) << what;
  }
}

TEST(TransformHierarchy, TransformPointRoundTrips) {
  TestWorld w;
  GameObject* a = w.Create("A");
  a->transform().localPosition = {1, 2, 3};
  a->transform().SetLocalEulerAngles({10, 20, 30});
  a->transform().localScale = {1, 2, 3};
  // Scaling gives (0.5, -2, 6) before the turn and the move. With unequal scales the order
  // matters, so the inverse must undo the steps in reverse.
  Vector3 world = a->transform().TransformPoint({0.5f, -1, 2});
  Vector3 back = a->transform().InverseTransformPoint(world);
  EXPECT_NEAR(0.5f, back.x, 1e-4);
  EXPECT_NEAR(-1, back.y, 1e-4);
  EXPECT_NEAR(2, back.z, 1e-4);
}

}  // namespace
}  // namespace gw::test
