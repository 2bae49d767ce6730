// Level 14's zone: the excavator arrives at the sand and is set aside, the truck is brought in,
// drives beside it and is held there, and the excavator is handed back to load it.
#include <gtest/gtest.h>

#include "machines/car_controller.h"
#include "machines/game_controller.h"
#include "machines/loading_cement.h"
#include "platform/settings.h"
#include "tasks/play_scene.h"
#include "tasks/task_zone.h"

namespace gw::test {
namespace {

class LoadingZone : public PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    SetLevel(14);
    AddController();
    AddSounds();
    AddLevelSetup();
    for (Ref<GameObject>* machine : {&setup->Exxcavator, &setup->DumperTruck}) {
      (*machine)->AddComponent<Rigidbody>();
      (*machine)->AddComponent<BoxCollider>();
    }
    setup->Exxcavator->AddComponent<CarController>();
    // The truck's loading area, its top collider off as the level starts it.
    GameObject* area = Make("LoadingArea", setup->DumperTruck.get());
    area->AddComponent<LoadingCement>()->UpperCollider = Make("UpperCollider", area, false);
    buttons = Make("ExcavatorButtons")->AddComponent<GameController>();
    gm->hintImg = Make("Hint", nullptr, false);
    caption = Make("Caption", gm->hintImg.get())->AddComponent<Text>();
    caption->text = "Job: deliver the cargo";
    gm->ExxcavatorAllTools->SetActive(true);
    GameObject* zoneObject = Make("Zone");
    zoneObject->AddComponent<BoxCollider>()->isTrigger = true;
    marker = Make("Marker", zoneObject);
    parking = Make("TruckParking", zoneObject);
    parking->transform().localPosition = Vector3(6, 0, 30);
    zone = zoneObject->AddComponent<TaskComplete>();
    w.Frames(1);
    setup->LevelHandler();
    w.Frames(1);
    excavator = GameObject::FindWithTag("Player");
    ASSERT_NE(nullptr, excavator);
  }

  GameObject* Truck() {
    for (GameObject* go : Copies())
      if (go->name.starts_with("dumper truck")) return go;
    return nullptr;
  }
  void Enter(GameObject* machine) { zone->OnTriggerEnter(machine->GetComponent<Collider>()); }

  // The truck brought in and driven off its spawn point into the zone.
  GameObject* TruckDrivenIn() {
    w.Seconds(0.9);
    GameObject* truck = Truck();
    if (!truck) return nullptr;
    truck->transform().SetPosition(truck->transform().position() + Vector3(0, 0, 5));
    Enter(truck);
    return truck;
  }
  static GameObject* UpperColliderOf(GameObject* truck) {
    auto* area = truck->GetComponentInChildren<LoadingCement>(true);
    return area ? area->UpperCollider.get() : nullptr;
  }

  GameObject *marker = nullptr, *parking = nullptr, *excavator = nullptr;
  TaskComplete* zone = nullptr;
  GameController* buttons = nullptr;
  Text* caption = nullptr;
};

TEST_F(LoadingZone, TheExcavatorWaitsUntaggedWhileTheTruckComesAndCannotTriggerTheZone) {
  const Vector3 spot = parking->transform().position();
  Enter(excavator);
  EXPECT_EQ("Untagged", excavator->tag());
  EXPECT_EQ(excavator, zone->TempExxcavator.get());
  EXPECT_FALSE(gm->ExxcavatorAllTools->activeSelf());
  EXPECT_EQ(nullptr, Truck()) << "the truck comes 0.8 s later";

  w.Seconds(0.9);
  GameObject* truck = Truck();
  ASSERT_NE(nullptr, truck);
  EXPECT_EQ("Player", truck->tag());
  EXPECT_TRUE(zone->CheckLevel);
  EXPECT_NEAR(0, glm::length(zone->transform()->position() - spot), 1e-4f)
      << "the zone moved to its second child";

  // The set-aside excavator brushing the moved zone is not the truck's arrival.
  Enter(excavator);
  EXPECT_FALSE(truck->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(gm->ExxcavatorAllTools->activeSelf());
  EXPECT_EQ(2u, Copies().size()) << "the excavator and one truck";
}

// A zone moved over the spawn point would hand over before the truck has driven at all.
TEST_F(LoadingZone, TheTruckArrivesOnlyOnceItHasLeftItsSpawnPoint) {
  Enter(excavator);
  w.Seconds(0.9);
  GameObject* truck = Truck();
  ASSERT_NE(nullptr, truck);
  auto* body = truck->GetComponent<Rigidbody>();
  Enter(truck);
  EXPECT_FALSE(body->isKinematic) << "still on its spawn point";
  zone->OnTriggerStay(truck->GetComponent<Collider>());
  EXPECT_FALSE(body->isKinematic);

  truck->transform().SetPosition(truck->transform().position() + Vector3(0, 0, 5));
  zone->OnTriggerStay(truck->GetComponent<Collider>());
  EXPECT_TRUE(body->isKinematic) << "held beside the excavator";
  EXPECT_EQ("Untagged", truck->tag());
  EXPECT_TRUE(gm->ExxcavatorAllTools->activeSelf());
  EXPECT_FALSE(gm->ButtonControl->activeSelf());
}

TEST_F(LoadingZone, TheExcavatorIsHandedBackAndTheZoneGoesOff) {
  Enter(excavator);
  w.Seconds(0.9);
  GameObject* truck = Truck();
  ASSERT_NE(nullptr, truck);
  truck->transform().SetPosition(truck->transform().position() + Vector3(0, 0, 5));
  Enter(truck);
  ASSERT_TRUE(truck->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(marker->activeSelf());

  w.Seconds(0.5);
  EXPECT_EQ("Untagged", excavator->tag()) << "handed back after 1 s";
  w.Seconds(0.6);
  EXPECT_EQ("Player", excavator->tag());
  EXPECT_TRUE(zone->gameObject()->activeSelf());
  w.Seconds(2.1);
  EXPECT_FALSE(zone->gameObject()->activeSelf());
}

// The brake is set when the excavator reaches the sand and must be let go when it is handed back,
// or the excavator could never drive again.
TEST_F(LoadingZone, TheBrakeSetOnTheExcavatorsArrivalIsLetGoWhenItIsHandedBack) {
  auto* car = excavator->GetComponent<CarController>();
  ASSERT_EQ(car, CarController::instance);
  Enter(excavator);
  EXPECT_TRUE(car->inputs.BreakPress) << "held while the truck comes";
  GameObject* truck = TruckDrivenIn();
  ASSERT_NE(nullptr, truck);
  w.Seconds(0.5);
  EXPECT_TRUE(car->inputs.BreakPress) << "still held before the hand-back";
  w.Seconds(0.6);
  ASSERT_EQ("Player", excavator->tag());
  EXPECT_FALSE(car->inputs.BreakPress);
}

// Another truck's loading area started after this one: the arriving truck's own area opens.
TEST_F(LoadingZone, TheArrivingTrucksOwnLoadingAreaIsTheOneThatOpens) {
  Enter(excavator);
  w.Seconds(0.9);
  GameObject* truck = Truck();
  ASSERT_NE(nullptr, truck);
  GameObject* other = Make("OtherTruck");
  auto* otherArea = Make("LoadingArea", other)->AddComponent<LoadingCement>();
  otherArea->UpperCollider = Make("UpperCollider", otherArea->gameObject(), false);
  w.Frames(1);
  ASSERT_EQ(otherArea, LoadingCement::instance) << "the last area to start";
  ASSERT_NE(nullptr, UpperColliderOf(truck));
  EXPECT_FALSE(UpperColliderOf(truck)->activeSelf());

  truck->transform().SetPosition(truck->transform().position() + Vector3(0, 0, 5));
  Enter(truck);
  EXPECT_TRUE(UpperColliderOf(truck)->activeSelf());
  EXPECT_FALSE(otherArea->UpperCollider->activeSelf());
}

// The banner shown at the hand-back names the loading job, whatever it read before.
TEST_F(LoadingZone, TheHintShownAtTheHandBackNamesTheLoadingJob) {
  const std::string job = Settings::Get("objectives", "hintLoading");
  ASSERT_FALSE(job.empty());
  Enter(excavator);
  ASSERT_NE(nullptr, TruckDrivenIn());
  w.Seconds(0.5);
  EXPECT_FALSE(gm->hintImg->activeSelf());
  w.Seconds(0.6);
  EXPECT_TRUE(gm->hintImg->activeSelf());
  EXPECT_EQ(job, caption->text);
}

}  // namespace
}  // namespace gw::test
