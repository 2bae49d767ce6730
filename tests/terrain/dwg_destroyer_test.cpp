// The blast of a machine part: its reach and force per level, what it skips, and each brick
// counted once.
#include "terrain/dwg_destroyer.h"

#include <string>
#include <vector>

#include "wall_scene.h"

namespace gw::test {
namespace {

class BlastTest : public WallScene {
 protected:
  // The part with its trigger, far from the wall until it is moved in.
  DWGDestroyer* AddDestroyer(bool onExcavator = false) {
    GameObject* go = Make("Bucket", nullptr, false);
    go->transform().SetPosition({0, -50, 0});
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.2f, 0.2f, 0.2f};
    go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* d = go->AddComponent<DWGDestroyer>();
    d->onExcavator = onExcavator;
    go->SetActive(true);
    w.Frames(1);
    return d;
  }
  // Sets the destroyer off next to the wall: something enters its trigger there.
  void SetOff(DWGDestroyer* d, const Vector3& at) {
    d->transform()->SetPosition(at);
    Part(0, at + Vector3(0, 0.05f, 0), {0.1f, 0.1f, 0.1f});
    w.Seconds(0.05);
  }
};

struct TuneCase {
  int level;
  float radius, force;
};

class BlastTune : public BlastTest, public testing::WithParamInterface<TuneCase> {};

TEST_P(BlastTune, TheLevelTunesTheBlast) {
  SetLevel(GetParam().level);
  AddController();
  DWGDestroyer* d = AddDestroyer();
  EXPECT_FLOAT_EQ(d->radius, GetParam().radius);
  EXPECT_FLOAT_EQ(d->force, GetParam().force);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlastTune,
                         testing::Values(TuneCase{8, 3, 50}, TuneCase{17, 2, 100}, TuneCase{10, 2, 50},
                                         TuneCase{20, 2, 50}));

TEST_F(BlastTest, TheBlastPushesEveryStandingBrickInReachAwayAndCountsEachOnce) {
  SetLevel(10);
  AddController();
  DWGDestroyer* d = AddDestroyer(true);
  gm->InDriveMode = false;  // the arm at work
  GameObject* left = Piece({-1, 1, 0}, true, false);
  GameObject* right = Piece({1, 1, 0}, true, false);
  GameObject* far = Piece({6, 1, 0}, true, false);
  GameObject* bodiless = Piece({0, 1, 1}, false, false);
  SetOff(d, {0, 1, 0});
  EXPECT_EQ(left->tag(), "Untagged");
  EXPECT_EQ(right->tag(), "Untagged");
  EXPECT_EQ(far->tag(), "Destructible");
  EXPECT_EQ(bodiless->tag(), "Destructible");  // no body: skipped
  w.Seconds(0.2);
  EXPECT_LT(left->GetComponent<Rigidbody>()->velocity().x, -0.1f);
  EXPECT_GT(right->GetComponent<Rigidbody>()->velocity().x, 0.1f);
  EXPECT_FALSE(gm->LevelDone);  // two still stand
}

TEST_F(BlastTest, TheLastBrickBlastedFindsNothingStandingAndAsksForParking) {
  SetLevel(10);
  AddController();
  DWGDestroyer* d = AddDestroyer(true);
  gm->InDriveMode = false;  // the arm at work
  for (int i = 0; i < 3; ++i) Piece({-0.5f + 0.5f * i, 1, 0.5f}, true, false);
  SetOff(d, {0, 1, 0});
  EXPECT_TRUE(gm->LevelDone);
}

struct SkipCase {
  const char* name;
  int level;
  bool onExcavator, driving, moves;
};

class BlastSkips : public BlastTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(BlastSkips, WhenTheBlastLeavesTheWallAlone) {
  const SkipCase& c = GetParam();
  SetLevel(c.level);
  AddController();
  DWGDestroyer* d = AddDestroyer(c.onExcavator);
  gm->InDriveMode = c.driving;
  GameObject* brick = Piece({1, 1, 0}, true, false);
  SetOff(d, {0, 1, 0});
  EXPECT_EQ(brick->tag(), c.moves ? "Untagged" : "Destructible");
  EXPECT_EQ(brick->GetComponent<Rigidbody>()->isKinematic, !c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlastSkips,
    testing::Values(SkipCase{"BushLevel5", 5, false, false, false}, SkipCase{"BushLevel16", 16, false, false, false},
                    SkipCase{"ExcavatorDriving", 10, true, true, false},
                    SkipCase{"ExcavatorWorking", 10, true, false, true},
                    // Outside the excavator the drive flag is always on: the bulldozer's blast still works.
                    SkipCase{"BulldozerLevel17", 17, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A blast that takes the foot out of a stack brings the rest down; they are down, not blasted.
TEST_F(BlastTest, BricksStandingOnlyOnABlastedOneComeDown) {
  SetLevel(10);
  AddController();
  DWGDestroyer* d = AddDestroyer(true);
  d->radius = 0.1f;  // the foot brick alone
  gm->InDriveMode = false;
  GameObject* ground = Make("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
  GameObject* wall = Make("Wall");
  std::vector<GameObject*> stack;
  for (int row = 0; row < 3; ++row) {
    GameObject* b = Make("Brick" + std::to_string(row), wall, false);
    b->SetTag("Destructible");
    b->transform().SetPosition({0, 0.15f + row * 0.3f, 0});
    b->AddComponent<Rigidbody>()->isKinematic = true;
    b->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.3f};
    b->AddComponent<DWGColliderEnabler>();
    b->SetActive(true);
    stack.push_back(b);
  }
  w.Frames(1);
  SetOff(d, {0, 0.15f, -0.2f});
  EXPECT_FALSE(stack[0]->GetComponent<BoxCollider>()->enabled()) << "blasted";
  for (GameObject* b : {stack[1], stack[2]}) {
    EXPECT_EQ(b->tag(), "Untagged") << b->name;
    EXPECT_FALSE(b->GetComponent<Rigidbody>()->isKinematic) << b->name << " falls";
    EXPECT_TRUE(b->GetComponent<BoxCollider>()->enabled()) << b->name << " lands on things";
  }
  EXPECT_TRUE(gm->LevelDone) << "the last call saw no standing brick";
  w.Seconds(3);
  EXPECT_LT(stack[2]->transform().position().y, 0.7f) << "came down";
}

}  // namespace
}  // namespace gw::test
