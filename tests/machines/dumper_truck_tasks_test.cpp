/*
 * Checks how poured loads are counted at the truck's bed and how that count drives the heap, the
 * load bar and the end of the task. The tests call the trigger's enter and exit handlers
 * themselves and switch the bucket's sandfill flag by hand, so a load needs no physics and no
 * digging. A pour counts while the bucket's sand is inside the trigger and the flag is on, and at
 * most once per entry. The level decides whether loads are counted and whether the trigger is
 * there, shown or able to collide.
 */
#include "machines/dumper_truck_tasks.h"

#include <gtest/gtest.h>

#include "machines/excavator_diging.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// The bed's load trigger with its heap, the level's load bar, and an excavator bucket whose pour
// the test switches on and off.
class BedLoads : public PlayScene {
 protected:
  void TearDown() override {
    // The shared pointer was set to this test's bucket. It is cleared before the scene goes, or
    // the next test would start with a pointer to a destroyed object.
    ExcavatorDiging::insance = nullptr;
    PlayScene::TearDown();
  }
  void Build(int level) {
    SetLevel(level);
    AddController();
    gm->fillBarSandBlocker = Make("LoadBar", nullptr, false);
    bar = gm->fillBarSandBlocker->AddComponent<Slider>();
    bar->maxValue = 3;
    GameObject* truck = MakeMachine("Truck");
    heap = Make("LoadSand", truck, false);
    heap->transform().localScale = Vector3(40);
    // Stays switched off until the heap has been assigned, so the component starts with its
    // reference in place and reads the chosen level.
    trigger = Make("LoadTrigger", truck, false);
    collider = trigger->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    // Off at the start, so an enabled collider later shows that the component turned it on.
    collider->SetEnabled(false);
    mesh = trigger->AddComponent<MeshRenderer>();
    tasks = trigger->AddComponent<DumperTruckTasks>();
    tasks->DumperSand = heap;
    trigger->SetActive(true);
    // The bucket is left switched off and just holds the flag the test sets. For that reason the
    // shared pointer is filled by hand below.
    bucket = Make("Bucket", nullptr, false);
    digger = bucket->AddComponent<ExcavatorDiging>();
    ExcavatorDiging::insance = digger;
    sand = MakeMarker("BucketSand", "toolsand");
    w.Frames(1);
  }
  // The bucket's sand comes into the bed and is poured there for a moment.
  void Pour() {
    tasks->OnTriggerEnter(sand);
    w.Frames(2);
    digger->sandfill = true;
    // The flag stays on for two frames, so a count taken per frame would already be too high after
    // one pour.
    w.Frames(2);
    digger->sandfill = false;
    tasks->OnTriggerExit(sand);
  }

  Slider* bar = nullptr;
  GameObject *heap = nullptr, *trigger = nullptr, *bucket = nullptr;
  MeshRenderer* mesh = nullptr;
  DumperTruckTasks* tasks = nullptr;
  ExcavatorDiging* digger = nullptr;
  Collider* sand = nullptr;
  Collider* collider = nullptr;
};

TEST_F(BedLoads, Level14CountsEachPourOnceAndEndsWithTheSecond) {
  Build(14);
  Pour();
  // The first load brings the counter to 2, not 1, and the bar shows the same 2 of its 3.
  EXPECT_EQ(2, tasks->PocketCounter);
  EXPECT_TRUE(gm->fillBarSandBlocker->activeSelf());
  EXPECT_FLOAT_EQ(2, bar->value) << "the first load shows 2";
  EXPECT_TRUE(heap->activeSelf());
  w.Seconds(1);
  // The heap grows from 40 by 31 * 2 = 62 to 102, and has finished within this second.
  EXPECT_NEAR(40 + 62, heap->transform().localScale.x, 0.5f) << "31 fill steps of 2";
  EXPECT_FLOAT_EQ(0, tasks->counter);
  EXPECT_FALSE(gm->TaskComplete);
  Pour();
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_FALSE(gm->fillBarSandBlocker->activeSelf());
}

TEST_F(BedLoads, StayingInTheBedDoesNotCountAgain) {
  Build(14);
  tasks->OnTriggerEnter(sand);
  digger->sandfill = true;
  // No exit is sent, so ten pouring frames are still one load. A second count here would have
  // completed the task.
  w.Frames(10);
  EXPECT_EQ(2, tasks->PocketCounter);
  EXPECT_FALSE(gm->TaskComplete);
}

TEST_F(BedLoads, APourOutsideTheBedCountsNothing) {
  Build(14);
  digger->sandfill = true;
  w.Frames(5);
  EXPECT_EQ(0, tasks->PocketCounter);
}

TEST_F(BedLoads, OtherLevelsDoNotCountLoads) {
  Build(1);
  Pour();
  EXPECT_EQ(0, tasks->PocketCounter);
  EXPECT_FALSE(heap->activeSelf());
  EXPECT_TRUE(mesh->enabled());
}

struct TriggerCase {
  int level;
  // The second flag is read just for triggers that exist; for the others its value has no effect.
  bool exists, meshShown;
};

class BedTriggerByLevel : public BedLoads, public testing::WithParamInterface<TriggerCase> {};

TEST_P(BedTriggerByLevel, TheTriggerIsGoneOrUnseenWhereNoLoadsCome) {
  Build(GetParam().level);
  EXPECT_EQ(GetParam().exists, trigger->activeSelf());
  if (GetParam().exists) {
    EXPECT_EQ(GetParam().meshShown, mesh->enabled());
    EXPECT_EQ(GetParam().level == 14, collider->enabled()) << "only level 14 pours into the bed";
  }
}

// Levels 3, 4 and 19 switch the trigger object off. Levels 7, 9 and 15 keep it with its mesh
// hidden, while 14 and 1 leave the mesh shown.
INSTANTIATE_TEST_SUITE_P(Levels, BedTriggerByLevel,
                         testing::Values(TriggerCase{3, false, false}, TriggerCase{4, false, false},
                                         TriggerCase{19, false, false}, TriggerCase{7, true, false},
                                         TriggerCase{9, true, false}, TriggerCase{15, true, false},
                                         TriggerCase{14, true, true}, TriggerCase{1, true, true}));

}  // namespace
}  // namespace gw::test
