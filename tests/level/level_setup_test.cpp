/*
 * Checks how a level is prepared and how later machines are brought in. Build assembles the play
 * scene for one level with four checkpoint routes; LevelHandler then opens the level's group,
 * spawns its machine, shows the hint and notifies. Dumper_Truck_Spwn is called after that and acts
 * only in levels 9 and 14, where it spawns the next machine and moves the checkpoints, buttons and
 * camera over to it. Tests first put those fields at values the call would not write, so that a
 * change, or the lack of one, can be seen.
 */
#include "level/level_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tasks/checkpoint_chain.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions 0.9999 allows a difference of about 1.6 degrees.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// Markers start inactive, so one found active was switched on by the checkpoint chain.
std::vector<GameObject*> MakeRoute(TestWorld& w, const std::string& name, int markers) {
  std::vector<GameObject*> out;
  for (int i = 0; i < markers; ++i) {
    GameObject* m = w.Create(name + std::to_string(i));
    m->SetActive(false);
    out.push_back(m);
  }
  return out;
}

std::vector<Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) { return {objects.begin(), objects.end()}; }

class LevelSetupTest : public PlayScene {
 protected:
  // The play scene with the level content of every level, prepared for `level`.
  void Build(int level) {
    // The level is chosen before the controller and the setup are added, and the frame at the end
    // runs only once everything is wired.
    SetLevel(level);
    AddController();
    AddSounds();

    AddLevelSetup();
    taskShow = setup->TaskShow.get();

    auto* chainObject = Make("CheckPoints");
    chain = chainObject->AddComponent<LevelWiseCheckPoint>();
    // The index in routes equals checkPointObjectNo, so number 1 means RouteB. RouteB has three
    // markers, so its last one differs from its first and can be checked apart.
    routes = {MakeRoute(w, "RouteA", 2), MakeRoute(w, "RouteB", 3), MakeRoute(w, "RouteC", 2),
              MakeRoute(w, "RouteD", 2)};
    chain->chkPointsAndFinishPoint = Refs(routes[0]);
    chain->chkPointsAndFPObject2 = Refs(routes[1]);
    chain->chkPointsAndFPObject3 = Refs(routes[2]);
    chain->chkPointsAndFPObject4 = Refs(routes[3]);

    w.Frames(1);  // start steps: the instances register
    // A failed assert leaves only Build, not the test that called it.
    ASSERT_EQ(setup, LevelMangere::instance);
  }

  // Levels count from 1 and children from 0, so level 14 uses child 13.
  Transform* StartPoint(int level) { return setup->PlayerPostion->GetChild(level - 1); }

  LevelWiseCheckPoint* chain = nullptr;
  Image* taskShow = nullptr;
  std::vector<std::vector<GameObject*>> routes;
};

// The order is significant: the value is used as an index into the list of expected sprites.
enum class Hint { None, Bricks, TyarChange, PickingObject };

// What one level must start with. The notification is compared exactly, so leading and trailing
// spaces in it count.
struct LevelCase {
  int level;
  const char* machine;
  Hint hint;
  bool oilTask;
  const char* notification;
};

const char* const kFollow = "Follow the checkpoint and complete your job";

class LevelHandlerTable : public LevelSetupTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelHandlerTable, OpensTheGroupSpawnsTheMachineShowsTheHintAndNotifiesOnce) {
  const LevelCase& c = GetParam();
  Build(c.level);
  setup->LevelHandler();

  // Goes through all 20 groups, so a second group left open fails as well as a missing one.
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(i == c.level, setup->LevelNumber->GetChild(i - 1)->gameObject()->activeSelf()) << "group " << i;

  std::vector<GameObject*> copies = Copies();
  // Asserted because the lines below read the first copy.
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ(std::string(c.machine) + "(Clone)", copies[0]->name);
  EXPECT_EQ(StartPoint(c.level)->position(), copies[0]->transform().position());
  EXPECT_TRUE(SameRotation(StartPoint(c.level)->rotation(), copies[0]->transform().rotation()));

  // Follows the order of Hint, with null for None: a level without a hint must leave the image
  // without a sprite, not just hidden.
  const std::shared_ptr<Sprite> expected[] = {nullptr, setup->Bricks, setup->TyarChange, setup->PickingObject};
  EXPECT_EQ(c.hint != Hint::None, taskShow->gameObject()->activeSelf());
  EXPECT_EQ(expected[static_cast<int>(c.hint)], taskShow->sprite);
  EXPECT_EQ(c.oilTask, setup->OilTask->activeSelf());

  EXPECT_EQ(c.notification, TypedNotification(std::string(c.notification).size()));
}

// Covers every level once. The level number becomes the test's name, and gtest needs unique names,
// so a level can't be listed twice.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelHandlerTable,
    testing::Values(LevelCase{1, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{2, "Bulldozer", Hint::TyarChange, false, kFollow},
                    LevelCase{3, "dumper truck", Hint::PickingObject, false, "Go Towards ForkLifter "},
                    LevelCase{4, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{5, "Bulldozer", Hint::None, false, " Cut All Bushes "},
                    LevelCase{6, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{7, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{8, "Bulldozer", Hint::None, false, kFollow},
                    LevelCase{9, "Bulldozer", Hint::None, false, kFollow},
                    LevelCase{10, "Exxcavator 1", Hint::Bricks, true, " Demolish All Walls "},
                    LevelCase{11, "Bulldozer", Hint::None, false, kFollow},
                    LevelCase{12, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{13, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{14, "Exxcavator 1", Hint::None, false, kFollow},
                    LevelCase{15, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{16, "Bulldozer", Hint::None, false, " Cut All Bushes "},
                    LevelCase{17, "Bulldozer", Hint::Bricks, false, " Demolish All Walls "},
                    LevelCase{18, "dumper truck", Hint::None, false, kFollow},
                    LevelCase{19, "dumper truck", Hint::PickingObject, false, "Go Towards ForkLifter "},
                    LevelCase{20, "Bulldozer", Hint::Bricks, false, " Demolish All Walls "}),
    [](const testing::TestParamInfo<LevelCase>& info) { return "Level" + std::to_string(info.param.level); });

// The exact words expected under the hint picture of one level.
struct HintWords {
  int level;
  const char* words;
};

class HintBanner : public LevelSetupTest, public testing::WithParamInterface<HintWords> {};

// The banner keeps one text child for every level, so the words must follow the level's hint.
TEST_P(HintBanner, NamesTheJobOfItsOwnLevel) {
  Build(GetParam().level);
  // The caption is attached after Build and before LevelHandler, which has to find it under the
  // banner and rewrite it.
  Text* caption = w.Create("Caption")->AddComponent<Text>();
  caption->transform()->SetParent(taskShow->transform(), false);
  // None of the cases expects these words, so a caption left untouched fails.
  caption->text = "Job: deliver the cargo";
  setup->LevelHandler();
  EXPECT_EQ(GetParam().words, caption->text);
}

// One level for each of the three hint pictures: the wheel, the bricks and the picked-up object.
INSTANTIATE_TEST_SUITE_P(HintLevels, HintBanner,
                         testing::Values(HintWords{2, "Job: bring the bulldozer in for a new wheel"},
                                         HintWords{10, "Job: knock down every wall"},
                                         HintWords{19, "Job: load the cement barrels on the truck"}));

TEST_F(LevelSetupTest, Level14TruckStandsOnItsSpawnPointFacingTheWayTheLevelStarts) {
  Build(14);
  setup->LevelHandler();
  ASSERT_FALSE(gm->ButtonControl->activeSelf()) << "the excavator level starts without the machine buttons";
  // Both numbers differ from the 0 and 1 expected afterwards, and the follow camera is switched
  // off below for the same reason.
  chain->checkPointNo = 4;
  chain->checkPointObjectNo = 0;
  follow->SetEnabled(false);

  setup->Dumper_Truck_Spwn();

  // The excavator of the level's start is among the copies too, so the truck is looked up by name.
  GameObject* truck = nullptr;
  for (GameObject* go : Copies())
    if (go->name == "dumper truck(Clone)") truck = go;
  ASSERT_NE(nullptr, truck);
  // The place comes from the first vehicle spawn point, but the heading comes from the level's own
  // start point.
  EXPECT_EQ(setup->vehiclPostion[0]->position(), truck->transform().position());
  EXPECT_TRUE(SameRotation(StartPoint(14)->rotation(), truck->transform().rotation()));
  // Shows that the two headings really differ; if they were equal, the check above could not tell
  // which one was used.
  EXPECT_FALSE(SameRotation(setup->vehiclPostion[0]->rotation(), truck->transform().rotation()));
  EXPECT_EQ(0, chain->checkPointNo);
  EXPECT_EQ(1, chain->checkPointObjectNo) << "the truck follows the second route";
  EXPECT_TRUE(routes[1][0]->activeSelf());
  EXPECT_TRUE(gm->ButtonControl->activeSelf());
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(orbit->enabled());
  EXPECT_EQ(6, follow->viewSwitchCounter);
}

TEST_F(LevelSetupTest, Level9BringsTheThreeMachinesInTurnAndAFourthCallOnlyResetsTheCamera) {
  // What one call must bring: spawnPoint is an index into vehiclPostion, and route an index into
  // routes.
  struct Stage {
    const char* machine;
    int spawnPoint;
    int route;
    bool buttons, excavatorTools, excavatorCtrlBtn;
  };
  // Number goes up with each call and picks the stage. The first call makes it 1 and puts the
  // truck at point 3 on RouteB, the second the excavator at point 1 on RouteC, the third the mixer
  // at point 2 on RouteD.
  const Stage stages[] = {
      {"dumper truck", 3, 1, true, false, true},
      {"Exxcavator 1", 1, 2, false, true, false},
      {"cement mixture", 2, 3, true, false, false},
  };
  Build(9);
  setup->LevelHandler();
  for (int n = 0; n < 3; ++n) {
    const Stage& s = stages[n];
    SCOPED_TRACE(s.machine);
    size_t before = Copies().size();
    // Disturbed again before every stage, so each call has to do its own reset and can't pass on
    // what the previous one left.
    chain->checkPointNo = 1;
    routes[1].back()->SetActive(true);
    follow->viewSwitchCounter = 0;

    setup->Dumper_Truck_Spwn();

    EXPECT_EQ(n + 1, setup->Number);
    std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(before + 1, copies.size());
    // The newest copy is taken to be the last in the list; earlier machines stay, so the count
    // grows from one to four.
    GameObject* machine = copies.back();
    EXPECT_EQ(std::string(s.machine) + "(Clone)", machine->name);
    EXPECT_EQ(setup->vehiclPostion[s.spawnPoint]->position(), machine->transform().position());
    EXPECT_TRUE(SameRotation(setup->vehiclPostion[s.spawnPoint]->rotation(), machine->transform().rotation()));
    EXPECT_EQ(0, chain->checkPointNo);
    EXPECT_EQ(s.route, chain->checkPointObjectNo);
    EXPECT_TRUE(routes[s.route][0]->activeSelf());
    EXPECT_FALSE(routes[1].back()->activeSelf()) << "the second route's last marker goes off";
    EXPECT_EQ(s.buttons, gm->ButtonControl->activeSelf());
    EXPECT_EQ(s.excavatorTools, gm->ExxcavatorAllTools->activeSelf());
    EXPECT_EQ(s.excavatorCtrlBtn, setup->excavatorCtrlBtn->activeSelf());
    EXPECT_EQ(6, follow->viewSwitchCounter);
  }

  // The orbit camera is switched on and the counter cleared, so the fourth call has something to
  // reset although it brings no machine.
  orbit->SetEnabled(true);
  follow->viewSwitchCounter = 0;
  size_t before = Copies().size();
  setup->Dumper_Truck_Spwn();
  EXPECT_EQ(4, setup->Number);
  EXPECT_EQ(before, Copies().size());
  EXPECT_FALSE(orbit->enabled());
  EXPECT_EQ(6, follow->viewSwitchCounter);
}

class SpawnOutsideLevels9And14 : public LevelSetupTest, public testing::WithParamInterface<int> {};

TEST_P(SpawnOutsideLevels9And14, ChangesNothing) {
  Build(GetParam());
  setup->LevelHandler();
  size_t before = Copies().size();
  // The counter and the checkpoint number get values that a real hand-over would overwrite with 6
  // and 0.
  follow->viewSwitchCounter = 2;
  chain->checkPointNo = 1;
  // Remembered instead of fixed, because the buttons start on in some of these levels and off in
  // others, such as 10.
  const bool buttons = gm->ButtonControl->activeSelf();

  setup->Dumper_Truck_Spwn();

  EXPECT_EQ(before, Copies().size());
  EXPECT_EQ(0, setup->Number);
  EXPECT_EQ(2, follow->viewSwitchCounter);
  EXPECT_TRUE(orbit->enabled());
  EXPECT_EQ(1, chain->checkPointNo);
  EXPECT_EQ(buttons, gm->ButtonControl->activeSelf());
  EXPECT_FALSE(routes[1][0]->activeSelf());
}

// Takes both ends of the game and close neighbours of 9 and 14, where a wrong comparison would
// show first.
INSTANTIATE_TEST_SUITE_P(Levels, SpawnOutsideLevels9And14, testing::Values(1, 8, 10, 13, 20));

class LevelOutsideTheGame : public LevelSetupTest, public testing::WithParamInterface<int> {};

TEST_P(LevelOutsideTheGame, GoesBackToTheMenuWithoutPreparingAnything) {
  const std::filesystem::path menu = dir.path() / "mainmenu.json";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // scene manager reads it.
  std::ofstream(menu) << R"({"objects": [{"name": "MenuRoot"}]})";
  w.engine.scenes().SetBuildList({{"Mainmenu", menu}});
  Build(GetParam());

  setup->LevelHandler();
  // Checked before another frame runs, while the play scene's objects still exist; after the
  // switch only the engine and static lookups are used.
  EXPECT_TRUE(Copies().empty());
  EXPECT_FALSE(taskShow->gameObject()->activeSelf());

  // Gives the scene change time to finish.
  w.Frames(5);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());
  EXPECT_NE(nullptr, GameObject::Find("/MenuRoot"));
  EXPECT_EQ(nullptr, LevelMangere::instance) << "the instance went with its scene";
}

// The values just below and just above 1 to 20, and a negative one that would be a bad child
// index.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutsideTheGame, testing::Values(0, 21, -3));

TEST_F(LevelSetupTest, ShortSpawnListIsSkippedWithoutACrash) {
  Build(9);
  setup->LevelHandler();
  // Leaves only indices 0 and 1, so the first stage's index 3 is out of range and the machine must
  // be left out.
  setup->vehiclPostion.resize(2);
  size_t before = Copies().size();

  setup->Dumper_Truck_Spwn();  // stage 1 wants spawn point 3

  // The stage still counts as used, so a further call would go on to stage 2 and not try this one
  // again.
  EXPECT_EQ(1, setup->Number);
  EXPECT_EQ(before, Copies().size());
  EXPECT_EQ(1, chain->checkPointObjectNo) << "the rest of the hand-over still happens";
}

}  // namespace
}  // namespace gw::test
