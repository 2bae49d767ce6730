// The arrivals that start a timed sequence: the wheel change in the garage bay and the finish film.
#include <gtest/gtest.h>

#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tasks/checkpoint_chain.h"
#include "tasks/play_scene.h"
#include "tasks/task_zone.h"
#include "tasks/vehicle_markers.h"

namespace gw::test {
namespace {

// Unlike a zone that is only stepped through its fade, this one gets everything an arrival needs:
// the bay place, the film objects, the overlay and the zone's two children. The zone starts before
// a machine exists, so whatever it needs from the machine must be looked up on arrival.
class ZoneArrival : public PlayScene {
 protected:
  void Build(int level, int mode = 0) {
    SetLevel(level, mode);
    AddController();
    AddSounds();
    AddLevelSetup();
    AddWheelBay();
    setup->resetPosVehicle = Make("BayPlace");
    setup->resetPosVehicle->transform().localPosition = Vector3(-30, 0.3, 80);
    setup->finishCutSceneObj = Make("Film", nullptr, false);
    setup->dummyExcavator = Make("DummyExcavator");
    setup->sandHintImg = Make("SandHint", nullptr, false);
    setup->sandInDummper = Make("Sand1", nullptr, false);
    setup->sandInDummper2 = Make("Sand2", nullptr, false);

    black = Make("Black");
    black->SetTag("Blackimage");
    overlay = black->AddComponent<Image>();
    // Fully clear at the start, so the film has to darken it itself; merely switching the object
    // on would show nothing.
    overlay->color = Color(0, 0, 0, 0);

    GameObject* zoneObject = Make("Zone");
    zoneObject->AddComponent<BoxCollider>()->isTrigger = true;
    // The order of the two children matters: Marker is child 0 and NextPosition is child 1, and
    // the relay tests fetch the latter by index.
    marker = Make("Marker", zoneObject);
    Make("NextPosition", zoneObject);
    zone = zoneObject->AddComponent<TaskComplete>();
    w.Frames(1);
  }

  // The machine spawned after the zone started, its collider on a child, its wheel tagged.
  GameObject* SpawnDozer() {
    // The tag and the rigid body sit on the root while the collider sits on a child, so the zone
    // must get from the touching part to the whole machine. Call this after Build, or the zone's
    // start would already find the wheel.
    GameObject* dozer = Make("Bulldozer(Clone)");
    dozer->SetTag("Player");
    dozer->AddComponent<Rigidbody>();
    GameObject* body = Make("Body", dozer);
    body->AddComponent<BoxCollider>();
    wheel = Make("WheelRL", dozer);
    wheel->SetTag("wheel_bL");
    auto* h = dozer->AddComponent<PlayerTriggerHandling>();
    h->finishCamScene = Make("FinishCam", dozer, false);
    w.Frames(1);
    return dozer;
  }

  GameObject* black = nullptr;
  Image* overlay = nullptr;
  GameObject* marker = nullptr;
  GameObject* wheel = nullptr;
  TaskComplete* zone = nullptr;
};

TEST_F(ZoneArrival, TheBulldozerIsParkedInTheBayAndTheWheelIsTakenFromIt) {
  Build(2);
  GameObject* dozer = SpawnDozer();
  zone->OnTriggerEnter(dozer->transform().Find("Body")->gameObject()->GetComponent<Collider>());
  EXPECT_TRUE(zone->Loop);
  EXPECT_TRUE(dozer->GetComponent<Rigidbody>()->isKinematic) << "the machine, not the child that touched";
  EXPECT_FALSE(gm->ButtonControl->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(Vector3(-30, 0.3, 80), dozer->transform().position());
  EXPECT_EQ(wheel, zone->BulldozerWheel.get()) << "the wheel did not exist when the zone started";

  // The fade adds the elapsed time and starts at 0, so it passes 1.0 after about one second; 1.1 s
  // leaves room for the last step.
  w.Seconds(1.1);  // the fade passes 1.0 and the wheel comes off
  EXPECT_FALSE(wheel->activeSelf());
  EXPECT_TRUE(setup->workerTire->activeSelf());
  EXPECT_FALSE(black->activeSelf());
}

TEST_F(ZoneArrival, ASecondContactStartsNoSecondWheelChange) {
  Build(2);
  GameObject* dozer = SpawnDozer();
  Collider* body = dozer->transform().Find("Body")->gameObject()->GetComponent<Collider>();
  zone->OnTriggerEnter(body);
  w.Seconds(1.1);
  ASSERT_FALSE(zone->Loop);
  // Loop is false again by now, so it cannot be what stops a second fade. The zone has to remember
  // that the wheel change has begun.
  zone->OnTriggerEnter(body);  // the move into the bay touches the zone again
  w.Frames(2);
  EXPECT_FALSE(zone->Loop) << "no second fade";
  // A restarted fade would have begun near 0 again, and two frames could not bring it back to 1.
  EXPECT_LE(1.0f, zone->num);
  EXPECT_TRUE(setup->workerTire->activeSelf()) << "the wheel change under way goes on";
  // The change ends at most 13.2 s after the fade, so the win must have come by now unless the
  // second contact restarted or stopped the sequence.
  w.Seconds(13.2);
  EXPECT_TRUE(gm->TaskComplete);
}

// The waits add up to checks at 1.1 s for the cut, 5.1 s for the hint on, 8.6 s for the hint off,
// 11.1 s for the first sand, 26.1 s for the second and 27.5 s for the end. The level is still open
// at 26.1 s, so the end at 27.3 s falls between the last two.
TEST_F(ZoneArrival, TheFinishFilmRunsOnTheRealClockAndEndsTheLevel) {
  Build(6, 1);
  GameObject* truck = MakeMachine("dumper truck(Clone)");
  // A child of the film object, so the film can find its camera there and hang the snow on it in
  // mode 1.
  Camera* filmCamera = Make("FilmCam", setup->finishCutSceneObj.get())->AddComponent<Camera>();
  zone->OnTriggerEnter(truck->GetComponent<Collider>());
  EXPECT_TRUE(black->activeSelf());
  EXPECT_EQ(1.0f, overlay->color.a) << "dark before the cut, not a clear overlay";
  EXPECT_TRUE(truck->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(gm->drvCanvas->activeSelf());
  EXPECT_FALSE(marker->activeSelf());

  // Set only after the arrival. A film that waited on scaled time would stay at its first step and
  // fail every check below.
  Time::timeScale = 0;  // the film does not stop for the time scale
  w.Seconds(1.1);
  EXPECT_FALSE(black->activeSelf());
  EXPECT_FALSE(truck->activeSelf());
  EXPECT_FALSE(gm->DrvCam->activeSelf());
  EXPECT_TRUE(setup->finishCutSceneObj->activeSelf());
  EXPECT_FALSE(setup->dummyExcavator->activeSelf());
  EXPECT_EQ(filmCamera->transform(), gm->snowParticles->transform().parent()) << "snow in front of the film";
  w.Seconds(4);
  EXPECT_TRUE(setup->sandHintImg->activeSelf());
  w.Seconds(3.5);
  EXPECT_FALSE(setup->sandHintImg->activeSelf());
  w.Seconds(2.5);
  EXPECT_TRUE(setup->sandInDummper->activeSelf());
  w.Seconds(15);
  EXPECT_TRUE(setup->sandInDummper2->activeSelf());
  EXPECT_FALSE(gm->LevelDone);
  w.Seconds(1.4);
  EXPECT_TRUE(gm->LevelDone) << "27.3 s of real time after the arrival";
}

TEST_F(ZoneArrival, TheFilmsWinWaitsWhileTheGameIsPausedAndASecondEntryStartsNoSecondFilm) {
  Build(6);
  GameObject* truck = MakeMachine("dumper truck(Clone)");
  zone->OnTriggerEnter(truck->GetComponent<Collider>());
  // The second entry comes at 20 s, inside the first film. A film started anew there would end at
  // 47.3 s, long after the last check.
  w.Seconds(20);
  zone->OnTriggerEnter(truck->GetComponent<Collider>());
  gm->Pause_function();
  // This brings the total to 30 s, so the win at 27.3 s falls due during the pause. It must be
  // held back, not lost: it arrives within 0.1 s of resuming.
  w.Seconds(10);
  EXPECT_FALSE(gm->LevelDone) << "held under the pause panel";
  gm->Resume_function();
  w.Seconds(0.1);
  EXPECT_TRUE(gm->LevelDone);
  EXPECT_TRUE(gm->FailCompletePanel == nullptr || gm->FailCompletePanel->activeSelf());
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// In level 9 the zone works as a relay: a machine arrives, is set aside, and the next one is
// brought in while the zone moves on. Number in the level setup counts the hand-overs.
class RelayArrival : public ZoneArrival {
 protected:
  void BuildRelay() {
    Build(9);
    GameObject* next = zone->transform()->GetChild(1)->gameObject();
    // Its place relative to the zone, which itself stands at the origin, so the zone is expected
    // at (14, 0, 0) after the first hand-over.
    next->transform().localPosition = Vector3(14, 0, 0);
    GameObject* chainObject = Make("Route");
    LevelWiseCheckPoint* chain = chainObject->AddComponent<LevelWiseCheckPoint>();
    // Gives each of the four routes one hidden marker, so none is empty when a hand-over turns to
    // it.
    for (auto* route : {&chain->chkPointsAndFinishPoint, &chain->chkPointsAndFPObject2, &chain->chkPointsAndFPObject3,
                        &chain->chkPointsAndFPObject4})
      route->push_back(Make("Marker", chainObject, false));
    w.Frames(1);
  }
  // The drive component is added before the entry, because setting the machine aside has to switch
  // it off.
  GameObject* Arrive(const std::string& name) {
    GameObject* machine = MakeMachine(name);
    machine->AddComponent<VehicleController>();
    zone->OnTriggerEnter(machine->GetComponent<Collider>());
    return machine;
  }
};

TEST_F(RelayArrival, EachArrivalSetsTheMachineAsideAndBringsInTheNextWhereTheZoneMoves) {
  BuildRelay();
  GameObject* dozer = Arrive("Dozer");
  EXPECT_EQ("Untagged", dozer->tag());
  EXPECT_TRUE(dozer->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(dozer->GetComponent<VehicleController>()->enabled());
  EXPECT_TRUE(zone->Loop);
  EXPECT_TRUE(black->activeSelf());
  // 0.7 s and then 0.9 s in total bracket the hand-over at 0.8 s. The fade stops at 0.4, about 0.4
  // s after the arrival, so the overlay is off well before the next machine comes.
  w.Seconds(0.7);
  EXPECT_EQ(0, setup->Number);
  w.Seconds(0.2);
  EXPECT_EQ(1, setup->Number) << "the next machine comes 0.8 s after the arrival";
  EXPECT_EQ(Vector3(14, 0, 0), zone->transform()->position());
  EXPECT_FALSE(black->activeSelf()) << "the fade stopped at 0.4";
}

// The new machine may already touch the zone when it appears. If that counted as an arrival, one
// hand-over would set off the next without the player driving.
TEST_F(RelayArrival, TheNewMachineCountsOnlyOnceItHasLeftItsSpawnPoint) {
  BuildRelay();
  Arrive("Dozer");
  w.Seconds(1);
  ASSERT_EQ(1, setup->Number);
  // The search is unambiguous because the first machine lost its Player tag when it was set aside.
  GameObject* truck = GameObject::FindWithTag("Player");
  ASSERT_NE(nullptr, truck);
  Collider* body = truck->AddComponent<BoxCollider>();  // the test's templates have none
  zone->OnTriggerEnter(body);
  // Longer than the 0.8 s a hand-over takes, so one started by mistake would have raised Number to
  // 2 by now.
  w.Seconds(1);
  EXPECT_EQ(1, setup->Number) << "still on its spawn point: no hand-over";
  EXPECT_EQ("Player", truck->tag());
  // Ten units away counts as having left. The exact limit is not tested, only that the same
  // contact now starts a hand-over.
  truck->transform().SetPosition(truck->transform().position() + Vector3(0, 0, 10));
  zone->OnTriggerEnter(body);
  w.Seconds(1);
  EXPECT_EQ(2, setup->Number);
}

TEST_F(RelayArrival, AnArrivalAfterThreeHandOversEndsTheLevelAtOnce) {
  BuildRelay();
  // Set directly instead of playing three hand-overs. The next arrival is then the last: it ends
  // the level within the call, without a fade.
  setup->Number = 3;
  GameObject* mixer = Arrive("Mixer");
  EXPECT_TRUE(gm->TaskComplete);
  EXPECT_TRUE(gm->LevelDone);
  EXPECT_FALSE(zone->Loop) << "no fade";
  // The last machine is not set aside, so it keeps the tag that marks it as the player's.
  EXPECT_EQ("Player", mixer->tag());
}

}  // namespace
}  // namespace gw::test
