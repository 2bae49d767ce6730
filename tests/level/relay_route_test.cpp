// Level 9's hand-overs send each new machine along its own route.
#include <gtest/gtest.h>

#include "tasks/checkpoint_chain.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

class RelayRoute : public PlayScene {};

TEST_F(RelayRoute, ARouteOfOneMarkerKeepsItsMarkerAfterTheHandOver) {
  SetLevel(9);
  AddController();
  AddSounds();
  AddLevelSetup();
  GameObject* holder = Make("Route");
  LevelWiseCheckPoint* chain = holder->AddComponent<LevelWiseCheckPoint>();
  // Starts off, so it can only be on at the end if the hand-over switched it on.
  GameObject* only = Make("TruckMarker", holder, false);
  chain->chkPointsAndFinishPoint = {Make("DozerMarker", holder)};
  // The truck's route has one entry, so its first marker is also its last, and moving the counter
  // to 1 must not switch it off again.
  chain->chkPointsAndFPObject2 = {only};
  w.Frames(1);
  setup->Dumper_Truck_Spwn();
  EXPECT_EQ(1, chain->checkPointObjectNo);
  EXPECT_TRUE(only->activeSelf()) << "the marker the truck is sent to stays on";
}

}  // namespace
}  // namespace gw::test
