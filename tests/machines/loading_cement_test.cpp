/*
 * Follows a barrel from the ground to the fork and on to the dumper's bed, checking the state at
 * each handover. The capture hides the ground barrel and shows the carried one; the loading area
 * then counts it and fills a slot on the bed. The two meet through flags on the gameplay
 * controller, such as oneTimeCementTouch and TaskComplete. The area takes one entry and ignores
 * further ones until something leaves, so enter and exit calls must alternate. Level 19 takes
 * three barrels, level 3 takes one, and level 1 stands for the levels without this task.
 */
#include "machines/loading_cement.h"

#include <gtest/gtest.h>

#include "machines/fork_lift_cement_capture.h"
#include "platform/log_capture.h"
#include "platform/physics/box_collider.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// The dumper's loading area and a forklift with its capture, in a play scene with the gameplay
// controller. Contacts are delivered straight to the components, as the physics world would.
class CementLoading : public PlayScene {
 protected:
  // Each test calls this once, before touching any pointer of the fixture. The level is stored
  // first, and the dumper and the forklift stay inactive until their components are wired, so
  // start-up sees both the level and complete references.
  void Build(int level) {
    SetLevel(level);
    AddController();
    gm->ForkLifterTool = Make("ForkLifterTool", nullptr, false);
    gm->OtherForkLifterTool = Make("OtherForkLifterTool", nullptr, level == 19);
    Make("ForkButtons", gm->OtherForkLifterTool.get());
    hint = Make("PickHint", gm->OtherForkLifterTool.get());

    GameObject* dumper = Make("Dumper", nullptr, false);
    dumper->SetTag("Player");
    dumperBody = dumper->AddComponent<Rigidbody>();
    GameObject* area = Make("LoadingArea", dumper);
    areaTrigger = area->AddComponent<BoxCollider>();
    areaTrigger->isTrigger = true;
    // Starts off, so finding it enabled at level 19 proves that the area switched it on. At level
    // 7 it must stay off.
    areaTrigger->SetEnabled(false);
    particle = Make("BoxesPlaceParticle", dumper, false);
    loading = area->AddComponent<LoadingCement>();
    loading->Dumper = dumper;
    loading->BoxesPlaceParticle = particle;
    for (int i = 0; i < 3; ++i) {
      loading->BarrelsBoxPostion.push_back(Make("Barrel" + std::to_string(i), dumper, false));
      loading->CementBoxPostion.push_back(Make("Cement" + std::to_string(i), dumper, false));
    }
    dumper->SetActive(true);

    lift = Make("Forklift", nullptr, false);
    lift->SetTag("Player");
    capture = lift->AddComponent<ForkLiftCementCapture>();
    capture->barrelsObject = Make("Barrels", lift, false);
    capture->barrelsObject->SetTag("cement");
    capture->barrelsObject->AddComponent<BoxCollider>();
    capture->dummyDriver = Make("Driver", lift, false);
    capture->enterPoint = Make("EnterPoint");
    capture->checkPointP = Make("CheckPoints", nullptr, false);
    fork = MakeMarker("ForkTip", "fork", lift);
    lift->SetActive(true);
    w.Frames(1);
  }
  Collider* Barrel(const std::string& name) { return MakeMarker(name, "cement"); }
  Collider* Carried() { return capture->barrelsObject->GetComponent<Collider>(); }
  bool Shown(const std::vector<Ref<GameObject>>& slots, int i) { return slots[i]->activeSelf(); }
  // A delivery: the carried barrels enter the area, then the fork backs out of it.
  void Deliver() {
    loading->OnTriggerEnter(Carried());
    // The exit re-arms the area. Without it, the next call to Deliver would be ignored as a second
    // entry and the counter would stay at 1.
    loading->OnTriggerExit(fork);
  }

  GameObject *particle = nullptr, *hint = nullptr, *lift = nullptr;
  Rigidbody* dumperBody = nullptr;
  Collider* areaTrigger = nullptr;
  LoadingCement* loading = nullptr;
  ForkLiftCementCapture* capture = nullptr;
  Collider* fork = nullptr;
};

TEST_F(CementLoading, TheCementLevelsParkTheDumperWithItsDoorReady) {
  Build(19);
  EXPECT_EQ(loading, LoadingCement::instance);
  EXPECT_EQ("Untagged", loading->Dumper->tag());
  EXPECT_TRUE(dumperBody->isKinematic);
  EXPECT_TRUE(particle->activeSelf());
  EXPECT_TRUE(areaTrigger->enabled()) << "the area takes deliveries";
  EXPECT_EQ(lift, follow->target()) << "the camera follows the forklift, not the parked truck";
}

TEST_F(CementLoading, ADumperWithoutADoorAnimatorLogsItOnce) {
  // Must exist before Build, because the missing animator is reported while the area starts up.
  LogCapture log;
  Build(7);
  EXPECT_FALSE(areaTrigger->enabled()) << "no deliveries outside the cement levels";
  int reports = 0;
  // The comparison adds 0 or 1, so this counts matching lines, not matches within a line.
  for (const std::string& line : log.Lines()) reports += line.find("back door animator") != std::string::npos;
  EXPECT_EQ(1, reports);
}

TEST_F(CementLoading, Level19TakesThreeBarrelsOneAtATimeAndEndsWithTheThird) {
  Build(19);
  for (int n = 1; n <= 3; ++n) {
    Collider* barrel = Barrel("Ground" + std::to_string(n));
    capture->OnCollisionEnter(Collision{barrel, nullptr, {}, {}});
    EXPECT_FALSE(barrel->gameObject()->activeSelf()) << "picked up " << n;
    EXPECT_TRUE(capture->barrelsObject->activeSelf());
    // The flag is set while a barrel rides on the fork, and the delivery below clears it again. If
    // it stayed set, the next round's pick-up would be refused.
    EXPECT_TRUE(gm->oneTimeCementTouch);
    EXPECT_FALSE(hint->activeSelf());

    // A second barrel touched while one rides on the fork stays where it is.
    Collider* other = Barrel("Other" + std::to_string(n));
    capture->OnCollisionEnter(Collision{other, nullptr, {}, {}});
    EXPECT_TRUE(other->gameObject()->activeSelf());

    loading->OnTriggerEnter(Carried());
    // The fork is still inside after the barrel has been taken. This contact must not count a
    // second delivery or bring the hint back; that waits for the exit.
    loading->OnTriggerStay(fork);
    EXPECT_EQ(n, loading->counter);
    EXPECT_TRUE(Shown(loading->BarrelsBoxPostion, n - 1));
    EXPECT_FALSE(capture->barrelsObject->activeSelf()) << "the fork is empty again";
    EXPECT_FALSE(gm->oneTimeCementTouch);
    // Rounds 1 and 2 leave the task open and the particle showing; the third flips both.
    EXPECT_EQ(n == 3, gm->TaskComplete);
    EXPECT_EQ(n < 3, particle->activeSelf());
    EXPECT_FALSE(hint->activeSelf()) << "the fork is over the bed";
    loading->OnTriggerExit(fork);
    EXPECT_TRUE(hint->activeSelf()) << "fetch the next one";
    EXPECT_FALSE(loading->changePostion);
  }
  EXPECT_TRUE(gm->LevelDone) << "the victory pause runs";
}

TEST_F(CementLoading, ASecondEntryBeforeAnythingLeftIsIgnored) {
  Build(19);
  // Shows the carried barrel as a pick-up would, without going through the capture.
  capture->barrelsObject->SetActive(true);
  loading->OnTriggerEnter(Carried());
  loading->OnTriggerEnter(Barrel("Another"));
  // The first entry set changePostion and no exit has cleared it, so the second barrel neither
  // counts nor fills slot 1.
  EXPECT_EQ(1, loading->counter);
  EXPECT_FALSE(Shown(loading->BarrelsBoxPostion, 1));
}

TEST_F(CementLoading, AFourthDeliveryKeepsTheCountAtThree) {
  Build(19);
  // The bed has slots 0 to 2, so a fourth delivery has no slot of its own. The counter must stop
  // at 3 instead of running past the list.
  for (int n = 0; n < 4; ++n) Deliver();
  EXPECT_EQ(3, loading->counter);
  EXPECT_TRUE(Shown(loading->BarrelsBoxPostion, 2));
  EXPECT_TRUE(gm->TaskComplete);
}

TEST_F(CementLoading, SlotsTheBedLacksAreReportedOnceAndSkipped) {
  LogCapture log;
  Build(19);
  // Shortened after Build, leaving only slot 0. Deliveries 2 and 3 then look for slots 1 and 2,
  // which gives the two reports, while the counter still reaches 3 and ends the level.
  loading->BarrelsBoxPostion.resize(1);
  for (int n = 0; n < 3; ++n) Deliver();
  EXPECT_EQ(3, loading->counter);
  EXPECT_TRUE(gm->TaskComplete) << "the level still ends";
  int reports = 0;
  for (const std::string& line : log.Lines()) reports += line.find("cargo slot") != std::string::npos;
  EXPECT_EQ(2, reports) << "slots 1 and 2, once each";
}

TEST_F(CementLoading, Level3TakesOneBarrelAndEnds) {
  Build(3);
  // Level 3 picks up through the trigger handler, where level 19 uses the collision handler.
  capture->OnTriggerEnter(Barrel("Ground"));
  EXPECT_TRUE(gm->ForkLifterTool->activeSelf()) << "the fork controls come up";
  EXPECT_TRUE(capture->barrelsObject->activeSelf());
  loading->OnTriggerEnter(Carried());
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_TRUE(Shown(loading->BarrelsBoxPostion, 0));
  EXPECT_FALSE(particle->activeSelf());
  // The carried barrel is destroyed here, not just hidden as at level 19, and the reference reads
  // null once a frame has passed. Carried() must not be called after this.
  w.Frames(1);
  EXPECT_TRUE(capture->barrelsObject.get() == nullptr) << "the carried barrel went onto the bed";
}

TEST_F(CementLoading, Level3TheWorkerBoardsTheForklift) {
  Build(3);
  gm->WorkerJoyStick->SetActive(true);
  GameObject* worker = Make("Man");
  worker->SetTag("walkingman");
  // The same handler serves boarding and pick-up; the tag "walkingman" instead of "cement" selects
  // boarding.
  capture->OnTriggerEnter(worker->AddComponent<BoxCollider>());
  EXPECT_FALSE(worker->activeSelf());
  EXPECT_FALSE(gm->WorkerJoyStick->activeSelf()) << "control goes to the machine";
  EXPECT_TRUE(capture->dummyDriver->activeSelf());
  EXPECT_TRUE(capture->checkPointP->activeSelf());
  EXPECT_FALSE(capture->enterPoint->activeSelf());
  EXPECT_EQ(" Follow Checkpoints and complete your job", TypedNotification(41));
}

TEST_F(CementLoading, OtherLevelsNeitherCaptureNorDeliver) {
  Build(1);
  Collider* barrel = Barrel("Ground");
  capture->OnTriggerEnter(barrel);
  capture->OnCollisionEnter(Collision{barrel, nullptr, {}, {}});
  EXPECT_TRUE(barrel->gameObject()->activeSelf());
  EXPECT_FALSE(capture->barrelsObject->activeSelf());
  loading->OnTriggerEnter(barrel);
  EXPECT_EQ(0, loading->counter);
  EXPECT_FALSE(gm->TaskComplete);
  // Entry and exit are tracked at every level tried here, even where nothing is counted, so
  // changePostion alone does not mean that a delivery took place.
  EXPECT_TRUE(loading->changePostion) << "the area still notes the entry";
  loading->OnTriggerExit(barrel);
  EXPECT_FALSE(loading->changePostion);
}

}  // namespace
}  // namespace gw::test
