// Level 14's zone: the excavator arrives at the sand and is set aside, the truck is brought in,
// drives beside it and is held there, and the excavator is handed back to load it.
#include <gtest/gtest.h>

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

  GameObject *marker = nullptr, *parking = nullptr, *excavator = nullptr;
  TaskComplete* zone = nullptr;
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

}  // namespace
}  // namespace gw::test
