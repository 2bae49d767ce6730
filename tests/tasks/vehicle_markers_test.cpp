/*
 * Checks what the player's machine does when it touches tagged markers: checkpoints, finish
 * markers, parking places, cubes and barriers. The tests hand a collider or a collision straight
 * to the vehicle's handler, and the tag, often together with the level, decides the outcome. Build
 * makes the checkpoint chain and one vehicle and runs a frame, so the vehicle is the current
 * instance when a test starts. Parking leads into StopVehicleAndCamActivate, which some tests also
 * call directly to check the praise text, the snow and absent scene objects.
 */
#include "tasks/vehicle_markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collision.h"
#include "tasks/checkpoint_chain.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

class VehicleMarkersTest : public PlayScene {
 protected:
  void Build(int level, int mode = 0) {
    SetLevel(level, mode);
    AddController();
    AddSounds();
    chain = Make("CheckPoints")->AddComponent<LevelWiseCheckPoint>();
    vehicle = MakeVehicle("Truck");
    w.Frames(1);
  }

  // A vehicle takes over the shared instance when it is enabled, so making another one after Build
  // replaces the first.
  PlayerTriggerHandling* MakeVehicle(const std::string& name) {
    GameObject* machine = MakeMachine(name);
    auto* h = machine->AddComponent<PlayerTriggerHandling>();
    h->finishCamScene = Make(name + "FinishCam", machine, false);
    return h;
  }

  // A marker with a first child, the way finish markers and barriers carry theirs.
  Collider* MarkerWithChild(const std::string& name, const std::string& tag) {
    Collider* c = MakeMarker(name, tag);
    Make(name + "Child", c->gameObject());
    return c;
  }

  // Needs a collider from MarkerWithChild; a plain MakeMarker gives no child to look at.
  bool FirstChildShown(Collider* c) { return c->transform()->GetChild(0)->gameObject()->activeSelf(); }

  LevelWiseCheckPoint* chain = nullptr;
  PlayerTriggerHandling* vehicle = nullptr;
};

TEST_F(VehicleMarkersTest, TheVehicleEnabledLastAnswersTheInstanceUntilItIsGone) {
  Build(1);
  EXPECT_EQ(vehicle, PlayerTriggerHandling::instance);
  PlayerTriggerHandling* second = MakeVehicle("Dozer");
  EXPECT_EQ(second, PlayerTriggerHandling::instance);
  // Switching off and on again enables the first vehicle last, so it takes the instance back from
  // the second.
  vehicle->gameObject()->SetActive(false);
  vehicle->gameObject()->SetActive(true);
  EXPECT_EQ(vehicle, PlayerTriggerHandling::instance);

  w.engine.Destroy(vehicle->gameObject());
  // Destruction takes effect at the end of a frame, so the instance is read only after one. The
  // second vehicle is still alive here, yet the instance is null: it does not fall back to an
  // earlier vehicle.
  w.Frames(1);
  EXPECT_EQ(nullptr, PlayerTriggerHandling::instance);
}

TEST_F(VehicleMarkersTest, CheckPointGoesOffFlashesTheEffectPlaysTheClipAndAdvancesTheChain) {
  Build(4);
  Collider* first = MakeMarker("CP0", "CheckPoint");
  Collider* second = MakeMarker("CP1", "CheckPoint");
  // Hidden at first, so seeing it later proves that the chain switched it on.
  second->gameObject()->SetActive(false);
  // A route of two: the first contact moves the index from 0 to 1. The second contact is already
  // at the last entry, so the index must stay 1 and not run past the list.
  chain->chkPointsAndFinishPoint = {first->gameObject(), second->gameObject()};

  vehicle->OnTriggerEnter(first);

  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(1, chain->checkPointNo);
  EXPECT_EQ(sounds->checkPointClip, sounds->generalSource->clip);
  EXPECT_TRUE(sounds->generalSource->isPlaying());
  EXPECT_FALSE(sounds->generalSource->loop);
  EXPECT_TRUE(gm->chkPointParticles->activeSelf());
  // 0.9 s and then 1.1 s in total lie on either side of the one second for which the effect shows.
  w.Seconds(0.9);
  EXPECT_TRUE(gm->chkPointParticles->activeSelf());
  w.Seconds(0.2);
  EXPECT_FALSE(gm->chkPointParticles->activeSelf()) << "the effect shows for one second";

  vehicle->OnTriggerEnter(second);
  EXPECT_EQ(1, chain->checkPointNo) << "the last marker of the route shows nothing more";
}

struct FinishCase {
  int level;
  // Whether the marker's first child is off after contact. The marker itself stays on in each
  // case.
  bool childHidden;
};

class FinishMarker : public VehicleMarkersTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(FinishMarker, HidesItsFirstChildExceptInLevel11) {
  Build(GetParam().level);
  Collider* finish = MarkerWithChild("Finish", "finish");
  vehicle->OnTriggerEnter(finish);
  EXPECT_EQ(!GetParam().childHidden, FirstChildShown(finish));
  EXPECT_TRUE(finish->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishMarker,
                         testing::Values(FinishCase{1, true}, FinishCase{8, true}, FinishCase{11, false},
                                         FinishCase{20, true}));

struct ParkingCase {
  int level;
  // True for the levels where parking also starts the timed pause before the victory.
  bool startsVictoryPause;
};

class ParkingMarker : public VehicleMarkersTest, public testing::WithParamInterface<ParkingCase> {};

TEST_P(ParkingMarker, EndsTheDriveWithTheFinishCameraAndGoesOff) {
  Build(GetParam().level);
  Collider* parking = MakeMarker("Parking", "FinishNew");
  // Counted before the contact, because the controller may already have routines running; only the
  // difference matters.
  const int routinesBefore = gm->runningRoutineCount();

  vehicle->OnTriggerEnter(parking);

  EXPECT_FALSE(parking->gameObject()->activeSelf());
  EXPECT_TRUE(vehicle->finishCamScene->activeSelf());
  EXPECT_TRUE(gm->finishPanelImg->activeSelf());
  const auto& words = gm->finishLevelStr;
  // Which word is picked is left open, so the test accepts any entry of the list and prints the
  // one shown if it does not belong there.
  EXPECT_NE(words.end(), std::find(words.begin(), words.end(), praise->text)) << praise->text;
  EXPECT_FALSE(gm->DrvCam->activeSelf());
  EXPECT_FALSE(gm->drvCanvas->activeSelf());
  EXPECT_TRUE(vehicle->GetComponent<Rigidbody>()->isKinematic);
  // The victory pause runs the finish camera once more, which starts a second pause.
  EXPECT_EQ(GetParam().startsVictoryPause ? routinesBefore + 2 : routinesBefore, gm->runningRoutineCount());
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkingMarker,
                         testing::Values(ParkingCase{5, true}, ParkingCase{10, true}, ParkingCase{16, true},
                                         ParkingCase{17, true}, ParkingCase{20, true}, ParkingCase{1, false},
                                         ParkingCase{8, false}, ParkingCase{11, false}));

TEST_F(VehicleMarkersTest, FinishCameraInSnowModeTakesTheSnowAlong) {
  Build(1, 1);
  // An offset the snow must lose. If it were kept after the change of parent, the snow would hang
  // beside the finish camera instead of on it.
  gm->snowParticles->transform().localPosition = Vector3(3, 4, 5);
  vehicle->StopVehicleAndCamActivate();
  Transform& snow = gm->snowParticles->transform();
  EXPECT_EQ(&vehicle->finishCamScene->transform(), snow.parent());
  EXPECT_EQ(vec::zero, snow.localPosition);
  EXPECT_TRUE(snow.localRotation == kIdentity);
}

TEST_F(VehicleMarkersTest, PraiseListOfOneEntryAlwaysShowsIt) {
  Build(1);
  gm->finishLevelStr = {"Smooth"};
  // Repeated because the entry is chosen anew on each call: with a single entry, every choice must
  // land on index 0. Clearing the text first keeps an earlier result from passing as a new one.
  for (int i = 0; i < 6; ++i) {
    praise->text.clear();
    vehicle->StopVehicleAndCamActivate();
    EXPECT_EQ("Smooth", praise->text);
  }
}

TEST_F(VehicleMarkersTest, AnEmptyPraiseListLeavesTheBannerTextAndStillFinishes) {
  Build(1);
  // With no entries there is no valid index to pick. The banner must keep its old text, and the
  // camera switch after it must still happen.
  gm->finishLevelStr.clear();
  praise->text = "before";
  vehicle->StopVehicleAndCamActivate();
  EXPECT_EQ("before", praise->text);
  EXPECT_TRUE(vehicle->finishCamScene->activeSelf());
  EXPECT_FALSE(gm->DrvCam->activeSelf());
}

struct CubeCase {
  int level;
  const char* notification;  // "" : none
};

class FinishCube : public VehicleMarkersTest, public testing::WithParamInterface<CubeCase> {};

// The first cube types the notice and sets oneTimeEnter. The second must still be removed although
// the notice is already used up, so the flag may guard only the text and not the removal.
TEST_P(FinishCube, NotifiesOnceAndRemovesEveryCube) {
  const CubeCase& c = GetParam();
  Build(c.level);
  Collider* first = MakeMarker("Cube0", "FinishCube");
  Collider* second = MakeMarker("Cube1", "FinishCube");

  vehicle->OnTriggerEnter(first);
  vehicle->OnTriggerEnter(second);

  EXPECT_TRUE(vehicle->oneTimeEnter);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // The expected length is passed along, so a level without a notice asks for 0 characters and
  // compares with an empty text.
  EXPECT_EQ(c.notification, TypedNotification(std::string(c.notification).size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishCube,
                         testing::Values(CubeCase{8, " Place All Stones to indicating place"},
                                         CubeCase{11, " Place All Road Blockers to Greean Area"}, CubeCase{1, ""}));

TEST_F(VehicleMarkersTest, BumpingABarrierHidesItsMarkerAndNothingElse) {
  Build(11);
  Collider* barrier = MarkerWithChild("Barrier", "Barriers");
  // Has a child just like the barrier, so the tag is the only difference that can explain why its
  // child stays visible.
  Collider* wall = MarkerWithChild("Wall", "Untagged");
  // Only the collider is filled in, which is all the handler gets to work with here.
  Collision hitBarrier;
  hitBarrier.collider = barrier;
  Collision hitWall;
  hitWall.collider = wall;

  vehicle->OnCollisionEnter(hitBarrier);
  vehicle->OnCollisionEnter(hitWall);

  EXPECT_FALSE(FirstChildShown(barrier));
  EXPECT_TRUE(barrier->gameObject()->activeSelf());
  EXPECT_TRUE(FirstChildShown(wall));
}

TEST_F(VehicleMarkersTest, MissingSceneObjectsAreSkipped) {
  // The chain's routes are left empty as well, so the checkpoint contact has neither an effect to
  // show nor a next marker to switch on.
  Build(5);
  vehicle->finishCamScene = nullptr;
  gm->finishPanelImg = nullptr;
  gm->chkPointParticles = nullptr;
  Collider* cp = MakeMarker("CP", "CheckPoint");
  vehicle->OnTriggerEnter(cp);
  vehicle->StopVehicleAndCamActivate();
  // These results come from steps beside the absent objects: a null camera, panel or effect may
  // skip its own step but must not cut the rest short.
  EXPECT_FALSE(cp->gameObject()->activeSelf());
  EXPECT_TRUE(vehicle->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(gm->drvCanvas->activeSelf());
}

}  // namespace
}  // namespace gw::test
