// Bricks knocked out of a wall leave nothing hanging: whatever rested only on them drops, lands
// and freezes again, and bricks still carried by a neighbour stay in the wall.
#include <algorithm>
#include <vector>

#include "platform/physics/physics.h"
#include "terrain/dwg_physics_check.h"
#include "terrain/wall_support.h"
#include "wall_scene.h"

namespace gw::test {
namespace {

constexpr float kLength = 0.6f, kHeight = 0.3f, kDepth = 0.3f;

class WallSupport : public WallScene {
 protected:
  void SetUp() override {
    WallScene::SetUp();
    SetLevel(20);  // standing bricks are triggers there: nothing but the check holds them up
    AddController();
    GameObject* ground = Make("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    wall = Make("Wall");
    wall->transform().SetPosition({0, 0, 5});
  }
  // Rows from the ground up; `at` is in bricks along the wall, `row` in bricks up.
  GameObject* Brick(float at, int row) {
    GameObject* go = Make("Brick" + std::to_string(bricks.size()), wall, false);
    go->SetTag("Destructible");
    go->transform().localPosition = {at * kLength, (row + 0.5f) * kHeight, 0};
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<BoxCollider>()->size = {kLength, kHeight, kDepth};
    go->AddComponent<DWGColliderEnabler>();
    go->AddComponent<DWGPhysicsCheck>();
    go->SetActive(true);
    bricks.push_back(go);
    return go;
  }
  void Knock(GameObject* brick) {
    GameObject* part = Part(DWGColliderEnabler::kBreakerLayer, {0, -50, 0}, {0.2f, 0.2f, 0.2f});
    Touch(part, brick->transform().position() + Vector3(0, 0, -0.2f));
    part->transform().SetPosition({0, -50, 0});
    w.Seconds(0.05);
  }
  std::vector<GameObject*> Left() const {
    std::vector<GameObject*> left;
    for (Transform* t : wall->transform().children()) left.push_back(t->gameObject());
    return left;
  }
  // Every brick left rests on the ground or on another brick: some surface right under its
  // lowest point, across part of its width.
  void ExpectNothingHangs() const {
    std::vector<GameObject*> left = Left();
    for (GameObject* b : left) {
      Bounds me = b->GetComponent<BoxCollider>()->bounds();
      bool resting = me.min().y < 0.03f;
      for (GameObject* o : left) {
        if (o == b) continue;
        Bounds it = o->GetComponent<BoxCollider>()->bounds();
        bool under = std::abs(me.min().y - it.max().y) < 0.06f;
        bool across = me.min().x < it.max().x - 0.02f && it.min().x < me.max().x - 0.02f &&
                      me.min().z < it.max().z - 0.02f && it.min().z < me.max().z - 0.02f;
        resting = resting || (under && across);
      }
      EXPECT_TRUE(resting) << b->name << " hangs with its bottom at " << me.min().y;
    }
  }
  GameObject* wall = nullptr;
  std::vector<GameObject*> bricks;
};

TEST_F(WallSupport, AStackKnockedAtTheFootDropsAndFreezesOnTheGround) {
  GameObject* foot = Brick(0, 0);
  GameObject* middle = Brick(0, 1);
  GameObject* top = Brick(0, 2);
  w.Frames(1);
  Knock(foot);
  for (GameObject* b : {middle, top}) {
    EXPECT_FALSE(b->GetComponent<Rigidbody>()->isKinematic) << b->name;
    EXPECT_FALSE(b->GetComponent<BoxCollider>()->isTrigger) << b->name << " lands on what lies below";
    EXPECT_EQ(b->tag(), "Untagged") << b->name << " is down";
  }
  EXPECT_TRUE(gm->LevelDone) << "no brick of the wall stands";
  w.Seconds(8);
  ASSERT_EQ(2u, Left().size()) << "only the knocked brick is taken away";
  for (GameObject* b : {middle, top}) EXPECT_TRUE(b->GetComponent<Rigidbody>()->isKinematic) << b->name << " settled and froze";
  EXPECT_LT(std::min(middle->transform().position().y, top->transform().position().y), 0.5f * kHeight + 0.05f);
  ExpectNothingHangs();
}

struct Hole {
  const char* name;
  std::vector<int> knocked;  // indices into the wall below
  int loose;                 // bricks that come down
};

class WallHoles : public WallSupport, public testing::WithParamInterface<Hole> {};

// Three rows laid in bond: 0 1 2 3 at the foot, 4 5 6 between, 7 8 9 10 on top.
TEST_P(WallHoles, WhatRestsOnTheGapComesDownAndTheRestStands) {
  for (int i = 0; i < 4; ++i) Brick(i, 0);
  for (int i = 0; i < 3; ++i) Brick(i + 0.5f, 1);
  for (int i = 0; i < 4; ++i) Brick(i, 2);
  w.Frames(1);
  std::vector<GameObject*> all = bricks;
  for (int k : GetParam().knocked) Knock(all[k]);
  int loose = 0;
  for (GameObject* b : all)
    if (b->GetComponent<BoxCollider>()->enabled() && !b->GetComponent<Rigidbody>()->isKinematic) ++loose;
  EXPECT_EQ(GetParam().loose, loose);
  w.Seconds(6);
  EXPECT_EQ(all.size() - GetParam().knocked.size(), Left().size());
  ExpectNothingHangs();
  for (GameObject* b : Left()) EXPECT_TRUE(b->GetComponent<Rigidbody>()->isKinematic) << b->name << " still or frozen";
}

INSTANTIATE_TEST_SUITE_P(Bond, WallHoles,
                         testing::Values(Hole{"OneFootBrick", {1}, 0},          // 4 and 5 rest on 0 and 2 too
                                         Hole{"TwoFootBricks", {1, 2}, 1},      // 5; 8 and 9 rest on 4 and 6
                                         Hole{"TwoMiddleBricks", {4, 5}, 2},    // 7 and 8; 9 rests on 6
                                         Hole{"WholeMiddleRow", {4, 5, 6}, 4},  // the top row
                                         Hole{"EndOfTheFoot", {0}, 0}),         // 4 still rests on 1
                         [](const testing::TestParamInfo<Hole>& i) { return std::string(i.param.name); });

TEST_F(WallSupport, ABrickOutsideAWallLeavesTheOthersAlone) {
  GameObject* alone = Make("Alone", nullptr, false);
  alone->SetTag("Destructible");
  alone->transform().SetPosition({3, 2, 0});
  alone->AddComponent<Rigidbody>()->isKinematic = true;
  alone->AddComponent<BoxCollider>();
  alone->SetActive(true);
  GameObject* high = Brick(0, 3);  // a brick up in the air in the wall, never looked at
  LoosenUnheldBricks(*alone);
  EXPECT_TRUE(high->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(high->tag(), "Destructible");
}

}  // namespace
}  // namespace gw::test
