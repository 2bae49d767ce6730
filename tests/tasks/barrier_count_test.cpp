// Levels 8 and 11: stones or road blockers pushed into the zone, each counted once; the third
// ends the level; in level 11 each counted blocker takes its place in the ring.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"
#include "tasks/play_scene.h"
#include "tasks/task_zone.h"

namespace gw::test {
namespace {

class BarrierCount : public PlayScene {
 protected:
  // Sets up the level, the bar and a ring of three slots around one trigger zone. The tests then
  // call the zone's OnTriggerEnter themselves, so no barrier has to be moved by physics.
  void Build(int level) {
    SetLevel(level);
    AddController();
    AddSounds();
    AddLevelSetup();
    gm->fillBarSandBlocker = Make("FillBar", nullptr, false);
    bar = gm->fillBarSandBlocker->AddComponent<Slider>();
    bar->maxValue = 3;
    for (int i = 0; i < 3; ++i) {
      GameObject* slot = Make("Slot" + std::to_string(i));
      // Slots lie at x 10, 11 and 12 with z 30, while barriers start at x 0 and z 25, so a barrier
      // put into the ring is easy to tell from one left alone.
      slot->transform().SetPosition({10.0f + i, 0, 30});
      setup->barrierPosInCircle.push_back(slot);
    }
    GameObject* zoneObject = Make("Zone");
    zoneObject->AddComponent<BoxCollider>()->isTrigger = true;
    zone = zoneObject->AddComponent<TaskComplete>();
    w.Frames(1);
  }
  Collider* Barrier(const std::string& name) {
    GameObject* go = Make(name);
    // The zone replaces this tag with Untagged once it has counted the barrier.
    go->SetTag("Barriers");
    go->transform().SetPosition({0, 0, 25});
    go->AddComponent<Rigidbody>();
    return go->AddComponent<BoxCollider>();
  }
  Slider* bar = nullptr;
  TaskComplete* zone = nullptr;
};

TEST_F(BarrierCount, TheThirdStoneEndsLevel8AndEachCountsOnce) {
  Build(8);
  Collider* first = Barrier("Stone1");
  zone->OnTriggerEnter(first);
  EXPECT_TRUE(gm->fillBarSandBlocker->activeSelf());
  EXPECT_EQ(1, zone->barrierNo);
  EXPECT_EQ("Untagged", first->gameObject()->tag());
  // The same collider enters again, now untagged, and the count has to stay at 1.
  zone->OnTriggerEnter(first);  // out and in again
  EXPECT_EQ(1, zone->barrierNo);
  zone->OnTriggerEnter(Barrier("Stone2"));
  EXPECT_FLOAT_EQ(2, bar->value);
  EXPECT_FALSE(gm->LevelDone);
  zone->OnTriggerEnter(Barrier("Stone3"));
  EXPECT_EQ(3, zone->barrierNo);
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_TRUE(gm->LevelDone);
  EXPECT_FALSE(gm->fillBarSandBlocker->activeSelf());
  // Build makes the slots for level 8 too, so a stone wrongly moved into the ring would show z 30
  // here.
  EXPECT_NEAR(first->transform()->position().z, 25, 1e-4f) << "level 8 leaves the stones where they are";
}

TEST_F(BarrierCount, Level11PutsEachBlockerInItsPlaceAndOneBeyondTheRingStaysPut) {
  Build(11);
  // The objects, not their colliders: a counted blocker's collider is destroyed.
  std::vector<GameObject*> blockers;
  // Four blockers meet three slots: the first three go to slots 0 to 2, and the fourth has no slot
  // to take.
  for (int i = 0; i < 4; ++i) {
    Collider* c = Barrier("Blocker" + std::to_string(i));
    blockers.push_back(c->gameObject());
    zone->OnTriggerEnter(c);
  }
  // Lets a frame pass so that the components destroyed on counting are gone before GetComponent
  // looks for them.
  w.Frames(1);
  for (int i = 0; i < 3; ++i) {
    GameObject* b = blockers[i];
    EXPECT_EQ(Vector3(10.0f + i, 0, 30), b->transform().position()) << i;
    EXPECT_EQ(nullptr, b->GetComponent<Rigidbody>()) << "scenery now";
    EXPECT_EQ(nullptr, b->GetComponent<Collider>());
  }
  GameObject* extra = blockers[3];
  // The extra blocker is still counted, although the level was already done at the third; it just
  // keeps its place and its Rigidbody.
  EXPECT_EQ(4, zone->barrierNo);
  EXPECT_EQ(Vector3(0, 0, 25), extra->transform().position());
  EXPECT_NE(nullptr, extra->GetComponent<Rigidbody>());
  EXPECT_TRUE(gm->LevelDone);
}

// Uses the same tagged barrier and the same zone, so the level number alone keeps the count at 0.
TEST_F(BarrierCount, OtherLevelsDoNotCountBarriers) {
  Build(4);
  zone->OnTriggerEnter(Barrier("Stone"));
  EXPECT_EQ(0, zone->barrierNo);
}

}  // namespace
}  // namespace gw::test
