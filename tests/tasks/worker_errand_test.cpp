/*
 * Follows the worker who fetches the oil can and refuels the excavator. The errand starts when the
 * controller shows the worker; the driver then leaves the cab and OneTime marks the can as still
 * to be fetched. The first destination gives him the can and clears OneTime, and the next one
 * refuels, puts the driver back and sends the worker off. Tests play the walk by handing
 * destination colliders to the worker's trigger method.
 */
#include "tasks/worker_errand.h"

#include <gtest/gtest.h>

#include <string>

#include "machines/car_controller.h"
#include "platform/log_capture.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// Compares whole lines, not parts of them. Each line is copied so that its line ending can be cut
// off: "error Destructible" followed by a newline still matches.
bool Logged(const LogCapture& log, const std::string& line) {
  for (std::string l : log.Lines()) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    if (l == line) return true;
  }
  return false;
}

class WorkerErrandTest : public PlayScene {
 protected:
  void Build(int level) {
    SetLevel(level);
    AddController();
    excavator = MakeMachine("Exxcavator 1(Clone)");
    // The worker finds the driver by tag, so the tag has to be set before an errand starts.
    driver = Make("Driver", excavator);
    driver->SetTag("driver");
    GameObject* figure = gm->Worker.get();
    figure->AddComponent<BoxCollider>()->isTrigger = true;
    worker = figure->AddComponent<WorkerAI>();
    worker->OilCan = Make("OilCan", figure, false);
    car = excavator->AddComponent<CarController>();
    // Hidden at first; fetching the can is what makes it appear.
    car->Destination = Make("Destination", excavator, false);
    w.Frames(1);
  }

  // The worker shows up for the errand, as the fuel notice's button does it; its own notice is
  // typed and cleared before the walk.
  void StartErrand() {
    gm->WorkingManOn();
    w.Seconds(5);
  }

  // Makes a new marker on each call, because a destination is destroyed once it has been used.
  Collider* Destination(const std::string& name) { return MakeMarker(name, "destination"); }

  GameObject* excavator = nullptr;
  GameObject* driver = nullptr;
  WorkerAI* worker = nullptr;
  CarController* car = nullptr;
};

TEST_F(WorkerErrandTest, FetchesTheCanThenRefuelsTheExcavatorAndHandsBack) {
  Build(10);
  StartErrand();
  EXPECT_EQ(driver, worker->DriverMan.get());
  EXPECT_FALSE(driver->activeSelf()) << "the driver has left the cab";
  EXPECT_TRUE(worker->OneTime);

  Collider* can = Destination("CanPlace");
  // A Ref turns false when its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> canPlace = can->gameObject();
  worker->OnTriggerEnter(can);
  EXPECT_TRUE(worker->OilCan->activeSelf());
  EXPECT_FALSE(worker->OneTime);
  EXPECT_TRUE(car->Destination->activeSelf()) << "the marker beside the excavator shows";
  // Separates the two stops: fetching the can must not already fill the tank to 300.
  EXPECT_LE(car->Health, 50) << "not refuelled yet";
  const std::string notice = " Now Go Towards Excavator ";
  EXPECT_EQ(notice, TypedNotification(notice.size()));
  EXPECT_FALSE(canPlace) << "a destination counts once";

  Collider* cab = Destination("BesideExcavator");
  worker->OnTriggerEnter(cab);
  EXPECT_TRUE(driver->activeSelf());
  EXPECT_FLOAT_EQ(300, car->Health);
  EXPECT_FALSE(gm->Worker->activeSelf()) << "the worker is sent off";
  EXPECT_TRUE(gm->DrvCam->activeSelf());
  EXPECT_FALSE(gm->GamePause);
}

TEST_F(WorkerErrandTest, ASecondErrandRefuelsAtTheFirstDestination) {
  Build(10);
  StartErrand();
  worker->OnTriggerEnter(Destination("CanPlace"));
  worker->OnTriggerEnter(Destination("BesideExcavator"));
  // Emptied again, so the 300 below can only come from the second errand.
  car->Health = 0;

  StartErrand();
  // The can was fetched in the first errand and that progress carries over, so a single
  // destination is enough this time.
  worker->OnTriggerEnter(Destination("CanPlaceAgain"));
  EXPECT_FLOAT_EQ(300, car->Health);
  EXPECT_FALSE(gm->Worker->activeSelf());
}

TEST_F(WorkerErrandTest, OtherContactsAreLoggedAndIgnored) {
  Build(10);
  StartErrand();
  // Capturing starts after the errand has begun, so only messages from the contact below are
  // searched.
  LogCapture log;
  Collider* wall = MakeMarker("Wall", "Destructible");
  Ref<GameObject> wallObject = wall->gameObject();
  worker->OnTriggerEnter(wall);
  EXPECT_TRUE(Logged(log, "error Destructible"));
  EXPECT_TRUE(worker->OneTime);
  EXPECT_FALSE(worker->OilCan->activeSelf());
  // A destroyed object disappears only once a frame has run. Without this the check would pass
  // even if the wall had been marked for destruction.
  w.Frames(1);
  EXPECT_TRUE(wallObject);
}

TEST_F(WorkerErrandTest, InLevel3TheWorkerRunsNoErrand) {
  Build(3);
  StartErrand();
  EXPECT_EQ(nullptr, worker->DriverMan.get());
  EXPECT_TRUE(driver->activeSelf());
  EXPECT_FALSE(worker->OneTime);
}

TEST_F(WorkerErrandTest, WithoutADriveControllerTheRestOfTheErrandStillRuns) {
  Build(10);
  // Only the component goes; the excavator and its driver stay, so the hand-over can still be
  // checked without a tank to fill.
  Engine::Get().Destroy(car);
  w.Frames(1);
  ASSERT_EQ(nullptr, CarController::instance);
  StartErrand();
  worker->OnTriggerEnter(Destination("CanPlace"));
  EXPECT_TRUE(worker->OilCan->activeSelf());
  worker->OnTriggerEnter(Destination("BesideExcavator"));
  EXPECT_TRUE(driver->activeSelf());
  EXPECT_FALSE(gm->Worker->activeSelf());
}

}  // namespace
}  // namespace gw::test
