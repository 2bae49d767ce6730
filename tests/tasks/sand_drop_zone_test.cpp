// The drop zone of the sand levels: the loaded truck is held there with the bed buttons up, and
// the level ends once, when the sand has gone.
#include <gtest/gtest.h>

#include "machines/dumper_tool_working.h"
#include "tasks/play_scene.h"
#include "tasks/task_zone.h"

namespace gw::test {
namespace {

// Each test calls the zone's trigger methods by hand with the truck's collider, so no physics step
// has to bring the two together. The load is modelled by whether the sand object is active:
// switching it off stands for a finished drop.
class SandDropZone : public PlayScene {
 protected:
  void Build(int level) {
    SetLevel(level);
    AddController();
    // Starts hidden, so finding it shown later proves that the zone raised the bed buttons.
    gm->DumperTool = Make("DumperTool", nullptr, false);
    truck = MakeMachine("Truck");
    body = truck->GetComponent<Rigidbody>();
    sand = Make("Sand", truck);
    bed = truck->AddComponent<DumperToolWorking>();
    bed->dumperSand = sand;
    GameObject* zoneObject = Make("Zone");
    zoneObject->AddComponent<BoxCollider>()->isTrigger = true;
    marker = Make("Marker", zoneObject);
    Make("NextPosition", zoneObject);
    zone = zoneObject->AddComponent<TaskComplete>();
    // The zone's start runs in this frame and clears its flags. A test that wants a flag set must
    // therefore set it after Build.
    w.Frames(1);
    arriving = truck->GetComponent<Collider>();
  }
  GameObject *truck = nullptr, *sand = nullptr, *marker = nullptr;
  Rigidbody* body = nullptr;
  DumperToolWorking* bed = nullptr;
  TaskComplete* zone = nullptr;
  Collider* arriving = nullptr;
};

class SandLevels : public SandDropZone, public testing::WithParamInterface<int> {};

TEST_P(SandLevels, TheLoadedTruckIsHeldInTheZoneWithTheBedButtonsUp) {
  Build(GetParam());
  sand->SetActive(true);
  zone->OnTriggerEnter(arriving);
  EXPECT_TRUE(zone->CheckLevel);
  EXPECT_TRUE(zone->oneTime);
  EXPECT_TRUE(gm->DumperTool->activeSelf());
  EXPECT_FALSE(gm->ButtonControl->activeSelf());
  EXPECT_TRUE(body->isKinematic) << "held where it stopped";
  EXPECT_FALSE(marker->activeSelf());
  // The argument is the length of the text, 20 characters with the leading and trailing space.
  EXPECT_EQ(" Now Drop sand here ", TypedNotification(20));
}

// Entering empty must leave CheckLevel false. Otherwise the following stay would see an empty bed
// and end a level in which nothing was dropped.
TEST_P(SandLevels, ATruckWithoutSandChangesNothing) {
  Build(GetParam());
  sand->SetActive(false);
  zone->OnTriggerEnter(arriving);
  EXPECT_FALSE(zone->CheckLevel);
  EXPECT_FALSE(gm->DumperTool->activeSelf());
  EXPECT_FALSE(body->isKinematic);
  zone->OnTriggerStay(arriving);
  EXPECT_FALSE(gm->TaskComplete);
}

TEST_P(SandLevels, TheDropPromptComesOnceEvenAfterLeavingAndComingBack) {
  Build(GetParam());
  sand->SetActive(true);
  zone->OnTriggerEnter(arriving);
  // The effects of the first entry are undone by hand, so a second prompt would show up as buttons
  // raised or a body held again.
  gm->DumperTool->SetActive(false);
  body->isKinematic = false;
  zone->OnTriggerEnter(arriving);
  EXPECT_FALSE(gm->DumperTool->activeSelf());
  EXPECT_FALSE(body->isKinematic);
}

// Standing in the zone once reported the level's end on every physics step.
TEST_P(SandLevels, TheEmptiedTruckEndsTheLevelOnce) {
  Build(GetParam());
  sand->SetActive(true);
  zone->OnTriggerEnter(arriving);
  zone->OnTriggerStay(arriving);
  EXPECT_FALSE(gm->TaskComplete) << "still loaded";
  sand->SetActive(false);
  zone->OnTriggerStay(arriving);
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_TRUE(gm->LevelDone);
  // Clearing the report makes a repeat visible: the sand is still gone during the next 50
  // contacts, and one more report would set the flag again.
  gm->TaskComplete = false;
  for (int i = 0; i < 50; ++i) zone->OnTriggerStay(arriving);
  EXPECT_FALSE(gm->TaskComplete) << "reported once";
}

// Both levels run every parameterised test above, so 4 tests give 8 cases.
INSTANTIATE_TEST_SUITE_P(Levels, SandLevels, testing::Values(7, 15));

TEST_F(SandDropZone, OtherLevelsIgnoreTheSand) {
  Build(1);
  sand->SetActive(true);
  // Forced by hand, since no entry happens here. The stay below is the only call into the zone.
  zone->CheckLevel = true;
  sand->SetActive(false);
  zone->OnTriggerStay(arriving);
  EXPECT_FALSE(gm->DumperTool->activeSelf());
}

}  // namespace
}  // namespace gw::test
