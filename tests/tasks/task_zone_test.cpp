/*
 * Checks how the task zone resets itself at start, which levels end on arrival, how the screen
 * fade ends and how the wheel change runs afterwards. Build puts the scene together and runs one
 * frame, so tests begin with a started zone and then set its fade fields directly. A fade needs
 * both Loop and a level that has one; num is its progress and also the overlay's alpha. In level 2
 * the end of the fade starts the wheel change, whose steps are checked by advancing the clock to
 * just before and just after each one.
 */
#include "tasks/task_zone.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "tasks/play_scene.h"
#include "tasks/vehicle_markers.h"

namespace gw::test {
namespace {

class TaskZoneTest : public PlayScene {
 protected:
  void Build(int level, int mode = 0) {
    SetLevel(level, mode);
    AddController();
    AddSounds();
    AddLevelSetup();
    AddWheelBay();
    // An unusual position, so the camera can only be found there later if the wheel change moved
    // it.
    setup->camPosForPushing->transform().localPosition = Vector3(4, 5, 6);

    // The overlay and the wheel are found by tag when the zone starts, so they must exist before
    // the frame at the end of Build.
    black = Make("Black");
    black->SetTag("Blackimage");
    overlay = black->AddComponent<Image>();
    wheel = Make("Wheel");
    wheel->SetTag("wheel_bL");

    GameObject* zoneObject = Make("Zone");
    zoneObject->AddComponent<BoxCollider>()->isTrigger = true;
    zone = zoneObject->AddComponent<TaskComplete>();
    // These five fields get values other than their cleared ones before the zone's first frame.
    // The start test could not tell a reset from an untouched default without them.
    zone->num = 0.3f;
    zone->Loop = true;
    zone->barrierNo = 2;
    zone->CheckLevel = true;
    zone->oneTime = true;
    w.Frames(1);
  }

  // Brings the machine the player drives into the scene.
  PlayerTriggerHandling* AddVehicle() {
    // The finish camera starts hidden under the machine. Call this after Build, which does not
    // create a machine itself.
    GameObject* machine = MakeMachine("Dozer");
    auto* h = machine->AddComponent<PlayerTriggerHandling>();
    h->finishCamScene = Make("DozerFinishCam", machine, false);
    return h;
  }

  GameObject* black = nullptr;
  Image* overlay = nullptr;
  GameObject* wheel = nullptr;
  TaskComplete* zone = nullptr;
};

TEST_F(TaskZoneTest, StartClearsTheStateAndFindsTheOverlayAndInLevel2TheWheel) {
  Build(2);
  EXPECT_FALSE(zone->Loop);
  EXPECT_FALSE(zone->CheckLevel);
  EXPECT_FALSE(zone->oneTime);
  EXPECT_EQ(0, zone->num);
  EXPECT_EQ(0, zone->barrierNo);
  EXPECT_EQ(black, zone->Blackimage.get());
  EXPECT_EQ(overlay, zone->BlackScreen.get());
  EXPECT_EQ(wheel, zone->BulldozerWheel.get());
}

// The tagged wheel is in the scene here too, so the null shows that the level decides, not a
// failed search.
TEST_F(TaskZoneTest, OutsideLevel2TheWheelIsNotLookedFor) {
  Build(1);
  EXPECT_EQ(nullptr, zone->BulldozerWheel.get());
  EXPECT_EQ(overlay, zone->BlackScreen.get());
}

class ArrivalEndsTheLevel : public TaskZoneTest, public testing::WithParamInterface<int> {};

TEST_P(ArrivalEndsTheLevel, WhenThePlayersMachineEntersTheZone) {
  Build(GetParam());
  // The wrong contact comes first, while nothing has been reported yet. After the machine's entry
  // the flag would be set anyway and prove nothing.
  Collider* barrier = MakeMarker("Barrier", "Barriers");
  zone->OnTriggerEnter(barrier);
  EXPECT_FALSE(gm->TaskComplete) << "only the player's machine counts";

  Collider* machine = MakeMachine()->GetComponent<Collider>();
  zone->OnTriggerEnter(machine);
  EXPECT_TRUE(gm->TaskComplete);
  // No frame runs between the entry and this check, so the level end has to take the report within
  // the same call.
  EXPECT_TRUE(gm->LevelDone) << "the level end took the report";
}

INSTANTIATE_TEST_SUITE_P(Levels, ArrivalEndsTheLevel, testing::Values(1, 4, 12, 13, 18));

class ArrivalDoesNothing : public TaskZoneTest, public testing::WithParamInterface<int> {};

TEST_P(ArrivalDoesNothing, InLevelsThatEndElsewhere) {
  Build(GetParam());
  zone->OnTriggerEnter(MakeMachine()->GetComponent<Collider>());
  EXPECT_FALSE(gm->TaskComplete);
  EXPECT_FALSE(gm->LevelDone);
}

// 0 and 21 lie just outside the levels used elsewhere in these tests and must be ignored like the
// levels inside that range.
INSTANTIATE_TEST_SUITE_P(Levels, ArrivalDoesNothing, testing::Values(3, 5, 10, 16, 17, 19, 20, 0, 21));

TEST_F(TaskZoneTest, Level2FadeEndsOnTheFirstFrameThatPassesOne) {
  Build(2);
  zone->Loop = true;
  // Two steps of 0.02 take this to 0.99 and then 1.01. The first is still below the limit and the
  // second is past it, so both sides are checked with exact step times.
  zone->num = 0.97f;

  w.engine.Step(0.02f);
  EXPECT_TRUE(zone->Loop);
  EXPECT_NEAR(0.99f, zone->num, 1e-5);
  EXPECT_NEAR(0.99f, overlay->color.a, 1e-5);
  EXPECT_EQ(0, overlay->color.r + overlay->color.g + overlay->color.b) << "the overlay stays black";
  EXPECT_TRUE(black->activeSelf());
  EXPECT_FALSE(setup->workerTire->activeSelf());

  w.engine.Step(0.02f);
  EXPECT_FALSE(zone->Loop);
  EXPECT_NEAR(1.01f, zone->num, 1e-5);
  EXPECT_NEAR(1.01f, zone->tempColor.a, 1e-5);
  EXPECT_FALSE(black->activeSelf());
  EXPECT_FALSE(wheel->activeSelf());
  EXPECT_TRUE(setup->workerTire->activeSelf());
  EXPECT_FALSE(gm->drvCanvas->activeSelf()) << "the wheel change began";

  // Kept to show that the progress stays at about 1.01 for ten more frames, instead of being reset
  // or counted down.
  const float reached = zone->num;
  w.Frames(10);
  EXPECT_EQ(reached, zone->num) << "the fade never runs back";
}

class ShortFade : public TaskZoneTest, public testing::WithParamInterface<int> {};

// From 0 in steps of 0.02 the limit of 0.4 is reached after about 20 frames. Rounding may cost one
// frame more, so the final value may lie up to one step above the limit, with a small float
// tolerance.
TEST_P(ShortFade, DarkensToFourTenthsThenSwitchesTheOverlayOff) {
  Build(GetParam());
  zone->Loop = true;
  zone->num = 0;
  int frames = 0;
  // The frame limit turns a fade that never ends into a failed check instead of an endless loop.
  while (zone->Loop && frames < 100) {
    w.engine.Step(0.02f);
    ++frames;
  }
  EXPECT_FALSE(zone->Loop);
  EXPECT_GE(zone->num, 0.4f);
  EXPECT_LT(zone->num, 0.4f + 0.02f + 1e-5f);
  EXPECT_EQ(zone->num, overlay->color.a);
  EXPECT_FALSE(black->activeSelf());
  // Ending a short fade must not start the wheel change: the wheel stays on and the worker's tyre
  // stays hidden.
  EXPECT_TRUE(wheel->activeSelf());
  EXPECT_FALSE(setup->workerTire->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShortFade, testing::Values(6, 9, 14));

TEST_F(TaskZoneTest, WithoutARunningFadeTheOverlayIsLeftAlone) {
  Build(1);
  zone->Loop = true;  // a level without a fade
  w.Frames(30);
  EXPECT_EQ(0, zone->num);
  EXPECT_TRUE(black->activeSelf());

  // The level changes under the same started zone. The first half had Loop without a fading level,
  // and this half has the fading level without Loop; neither alone may move the fade.
  SetLevel(2);
  zone->Loop = false;
  w.Frames(30);
  EXPECT_EQ(0, zone->num);
  EXPECT_EQ(1.0f, overlay->color.a) << "the image keeps its own colour";
}

// Counted from the end of the fade, the checks fall at 1.1 and 1.3 s for the camera cut, 5.1 and
// 5.4 s for the pushing man, and 12.8 and 13.2 s for the level end. Each pair brackets one step,
// so a changed delay fails on one side or the other.
TEST_F(TaskZoneTest, WheelChangeRunsItsTimedStepsAndEndsTheLevel) {
  Build(2, 1);
  // The machine must be there before the sequence ends, because the last step shows its finish
  // camera.
  PlayerTriggerHandling* dozer = AddVehicle();
  zone->Loop = true;
  // One step of 0.02 takes this to 1.019, past the limit, so the wheel change begins in a known
  // frame and the times below count from it.
  zone->num = 0.999f;
  w.engine.Step(0.02f);  // the fade ends and the wheel change begins
  ASSERT_FALSE(zone->Loop);
  const std::string notice = " Please Wait For Wheel Changing ";

  w.Seconds(1.1);
  EXPECT_TRUE(gm->DrvCam->activeSelf());
  w.Seconds(0.2);
  EXPECT_FALSE(gm->DrvCam->activeSelf());
  EXPECT_TRUE(setup->tireChangeCam->activeSelf());
  EXPECT_EQ(sounds->tireChangeClip, sounds->generalSource->clip);
  EXPECT_TRUE(sounds->generalSource->loop);
  // Mode 1 is the snow mode: the snow has to follow whichever camera is showing.
  EXPECT_EQ(&setup->tireChangeCam->transform(), gm->snowParticles->transform().parent());

  w.Seconds(3.8);
  EXPECT_TRUE(setup->workerTire->activeSelf());
  w.Seconds(0.3);
  EXPECT_FALSE(setup->workerTire->activeSelf());
  EXPECT_TRUE(setup->pushingWheelMan->activeSelf());
  EXPECT_TRUE(setup->pushingManActive);
  EXPECT_EQ(Vector3(4, 5, 6), setup->tireChangeCam->transform().position());

  w.Seconds(7.4);
  EXPECT_FALSE(gm->TaskComplete);
  w.Seconds(0.4);
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_FALSE(setup->tireChangeCam->activeSelf());
  EXPECT_TRUE(dozer->finishCamScene->activeSelf());
  EXPECT_TRUE(gm->LevelDone);
}

}  // namespace
}  // namespace gw::test
