// The dumper's loading area is set up per level when the level starts.
#include <gtest/gtest.h>

#include "machines/loading_cement.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// One row of the table: a level and the state Build's objects must be in one frame after the area
// wakes. The flags are compared for equality, so false is checked too. Level 1's parked=false, for
// example, demands the tag "Player", a body that is not kinematic, a hidden particle and an "Open"
// flag that is off.
struct AreaCase {
  int level;
  bool parked;        // the dumper is set aside for the forklift, door open
  bool barrels;       // the barrel slots are shown
  bool doorStill;     // the back door's animator is off
  bool upperCollider; // still on
  bool backCollider;  // switched on
  const char* cargo;  // the object of cargo shown on the bed, or null
};

class LoadingArea : public PlayScene, public testing::WithParamInterface<AreaCase> {
 protected:
  GameObject* dumper = nullptr;
  GameObject *door = nullptr, *upper = nullptr, *back = nullptr, *particle = nullptr;
  GameObject *blockers = nullptr, *drums = nullptr, *bricks = nullptr;
  std::vector<GameObject*> barrels, cement;
  LoadingCement* area = nullptr;

  // Call SetLevel first: the level has to be stored before this runs the area's first frame.
  // Objects start in a known state, so a check that expects the opposite can pass only if the area
  // changed it.
  void Build() {
    dumper = MakeMachine("dumper truck");
    door = Make("BackDoor", dumper);
    door->AddComponent<Animator>();
    upper = Make("UpperCollider", dumper);
    // The back collider starts off and the upper one on. An expected true therefore means switched
    // on for the first but left alone for the second; levels 6 and 14 expect the upper one to be
    // turned off.
    back = Make("BackCollider", dumper, false);
    particle = Make("BoxesPlaceParticle", nullptr, false);
    blockers = Make("RoadBlockers", dumper, false);
    drums = Make("WoodDrums", dumper, false);
    bricks = Make("Bricks", dumper, false);
    for (int i = 0; i < 3; ++i) {
      barrels.push_back(Make("Barrel" + std::to_string(i), dumper, false));
      // Cement slots start shown, unlike the barrels, so that a closed area hiding them can be
      // seen.
      cement.push_back(Make("Cement" + std::to_string(i), dumper, true));
    }
    // The holder stays inactive until every reference is assigned. If it were active here, the
    // component could start with its fields still null.
    GameObject* holder = Make("LoadingArea", nullptr, false);
    area = holder->AddComponent<LoadingCement>();
    area->Dumper = dumper;
    area->BackDoor = door;
    area->UpperCollider = upper;
    area->backCollider = back;
    area->BoxesPlaceParticle = particle;
    area->roadBlockers = blockers;
    area->woodDrums = drums;
    area->bricksObject = bricks;
    for (GameObject* b : barrels) area->BarrelsBoxPostion.push_back(b);
    for (GameObject* c : cement) area->CementBoxPostion.push_back(c);
    holder->SetActive(true);
    w.Frames(1);
  }
};

TEST_P(LoadingArea, IsSetUpForTheLevel) {
  const AreaCase& c = GetParam();
  SetLevel(c.level);
  Build();
  auto* doorAnim = door->GetComponent<Animator>();
  EXPECT_EQ(c.parked ? "Untagged" : "Player", dumper->tag());
  EXPECT_EQ(c.parked, dumper->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(c.parked, particle->activeSelf());
  EXPECT_EQ(c.parked, doorAnim->GetBool("Open"));
  EXPECT_EQ(c.doorStill, !doorAnim->enabled());
  EXPECT_EQ(c.upperCollider, upper->activeSelf());
  EXPECT_EQ(c.backCollider, back->activeSelf());
  for (GameObject* b : barrels) EXPECT_EQ(c.barrels, b->activeSelf()) << b->name;
  // The cargo string has to match an object name given in Build. Level 13 names "WoodDrums", so
  // the drums must show while the blockers and bricks stay hidden. A null cargo makes the expected
  // value false for all three, and the name is then not compared.
  for (GameObject* cargo : {blockers, drums, bricks})
    EXPECT_EQ(c.cargo && cargo->name == c.cargo, cargo->activeSelf()) << cargo->name;
  // Worked out from the row instead of having its own column. Level 2 is not parked, shows no
  // barrels and keeps its door animator on, so it is closed and the cement slots must be hidden.
  // Level 6 differs by its still door, which makes closed false, and the slots stay shown as Build
  // left them.
  const bool closed = !c.parked && !c.barrels && !c.doorStill;
  for (GameObject* s : cement) EXPECT_EQ(!closed, s->activeSelf()) << "a closed area hides the cement slots";
}

//                                 level parked barrels still  upper  back   cargo
INSTANTIATE_TEST_SUITE_P(EveryLevel, LoadingArea,
                         testing::Values(AreaCase{1, false, true, true, true, false, nullptr},
                                         AreaCase{2, false, false, false, true, false, nullptr},
                                         AreaCase{3, true, false, false, true, false, nullptr},
                                         AreaCase{4, false, true, true, true, false, nullptr},
                                         AreaCase{5, false, false, false, true, false, nullptr},
                                         AreaCase{6, false, false, true, false, false, nullptr},
                                         AreaCase{7, false, false, true, true, false, nullptr},
                                         AreaCase{8, false, false, false, true, false, nullptr},
                                         AreaCase{9, false, false, true, true, false, nullptr},
                                         AreaCase{10, false, false, false, true, false, nullptr},
                                         AreaCase{11, false, false, false, true, false, nullptr},
                                         AreaCase{12, false, false, true, true, true, "RoadBlockers"},
                                         AreaCase{13, false, false, true, true, true, "WoodDrums"},
                                         AreaCase{14, false, false, true, false, false, nullptr},
                                         AreaCase{15, false, false, true, true, false, nullptr},
                                         AreaCase{16, false, false, false, true, false, nullptr},
                                         AreaCase{17, false, false, false, true, false, nullptr},
                                         AreaCase{18, false, false, true, true, true, "Bricks"},
                                         AreaCase{19, true, false, false, true, false, nullptr},
                                         AreaCase{20, false, false, false, true, false, nullptr}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace gw::test
