/*
 * Plays a level's cut scene in a scene built in code and checks its timing, its pictures and
 * cameras, and the single hand-over to play. Build wires the manager, and the tests then step time
 * until a visible change happens and measure the gap to the previous one. The sequence is an
 * opening shot, a line typed for the first speaker, a line typed for the driver, and a short pause
 * before the hand-over. A machine copy brought in by the level setup serves as the sign that the
 * hand-over has happened. Skips and taps are fired at chosen moments of that sequence to show that
 * they shorten it without handing over twice.
 */
#include "tasks/cut_scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "level/objective_line.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "tasks/level_cut_scene.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// Frames of a millisecond keep the overshoot of each wait far below the 0.08 s between two
// letters.
constexpr double kFineStep = 0.001;

class CutSceneTest : public PlayScene {
 protected:
  // Everything is wired under a switched-off root, and the last line switches it on, so the
  // manager wakes with its fields filled. A test may still replace a line's text after this, as
  // long as no frame has run. With a level above 20 no scene gets a cast, so cast stays null and
  // cameras stays empty.
  void Build(int level, int mode = 0) {
    SetLevel(level, mode);
    AddController();
    AddSounds();
    AddLevelSetup();

    GameObject* root = Make("CutScenes", nullptr, false);
    cut = root->AddComponent<CutSceneManager>();
    for (int i = 1; i <= 20; ++i) {
      GameObject* scene = Make("CutScene" + std::to_string(i), root, false);
      cut->levelsCutScene.push_back(scene);
      cut->objectiveStrBuissnessMan.push_back("Job " + std::to_string(i));
      // The driver's text differs in length per level: level 1 gets "Okay o", six letters, which
      // the timing checks count on.
      cut->objectiveStrDriver.push_back("Okay " + std::string(i, 'o'));
      if (i != level) continue;
      cast = scene->AddComponent<LevelWiseCutSceneManager>();
      cast->manTalkingAnim = Make("Boss", scene)->AddComponent<Animator>();
      cast->driverTalkingAnim = Make("DriverFigure", scene)->AddComponent<Animator>();
      GameObject* place = Make("DriverPlace", scene);
      place->transform().localPosition = Vector3(7, 0, 3);
      cast->driverCurrentPos = &place->transform();
      // Only the opening camera starts switched on; the other two have to be switched on by the
      // cut scene itself.
      for (int c = 0; c < 3; ++c) cameras.push_back(Make("Cam" + std::to_string(c), scene, c == 0));
      cast->camerasManagment = {cameras[0], cameras[1], cameras[2]};
    }
    cut->blinkImg = Make("blinkImg", root);
    cut->bottomTxtBar = Make("bottomTxtBar", root, false);
    boss = Make("BossPicture", root, false);
    boss2 = Make("Boss2Picture", root, false);
    cut->buissnessManImg = boss;
    cut->buissnessMan2Img = boss2;
    cut->driverImg = Make("DriverPicture", root, false);
    cut->buissnessManTxt = Make("BossText", root)->AddComponent<Text>();
    cut->driverTxt = Make("DriverText", root)->AddComponent<Text>();
    root->SetActive(true);
  }

  // Steps short frames until `done` holds; returns the scaled time then.
  double RunUntil(const std::function<bool()>& done, double limitSeconds = 30) {
    // The limit counts in scaled time. Running into it fails the test but does not stop it, so the
    // returned time is then merely the moment of giving up.
    const double end = Time::time + limitSeconds;
    while (!done() && Time::time < end) w.engine.Step(static_cast<float>(kFineStep));
    EXPECT_TRUE(done()) << "not reached within " << limitSeconds << " s";
    return Time::time;
  }

  bool HandedOver() const { return !Copies().empty(); }

  CutSceneManager* cut = nullptr;
  LevelWiseCutSceneManager* cast = nullptr;
  std::vector<GameObject*> cameras;
  // Kept apart from the manager's own field, because buissnessManImg can be pointed at another
  // picture once the cut scene runs.
  GameObject* boss = nullptr;
  GameObject* boss2 = nullptr;
};

// Each wait ends on the first frame at or after its time: a few short frames of slack per line.
void ExpectDuration(double measured, double nominal, int waits) {
  // Time is a sum of many small steps, so a wait that is exactly on time may read a hair short.
  EXPECT_GE(measured, nominal - 1e-6);
  // Every wait can run over by up to one frame, and the overruns add up. For "Job 1" that is five
  // letters and a pause, six waits, so a nominal 0.9 s may measure up to 0.907 s.
  EXPECT_LE(measured, nominal + (waits + 1) * kFineStep);
}

TEST_F(CutSceneTest, OpeningShotThenTwoTypedLinesThenTheHandOver) {
  Build(1);
  const std::string first = "Job 1";
  const std::string second = "Okay o";

  w.engine.Step(static_cast<float>(kFineStep));  // start steps
  const double started = Time::time;
  EXPECT_EQ(cut, CutSceneManager::instance);
  EXPECT_EQ(cast, LevelWiseCutSceneManager::instance);
  EXPECT_TRUE(cut->levelsCutScene[0]->activeSelf());
  EXPECT_FALSE(gm->drvCanvas->activeSelf());

  const double barShown = RunUntil([&] { return cut->bottomTxtBar->activeSelf(); });
  ExpectDuration(barShown - started, 3.0, 1);
  EXPECT_FALSE(cameras[0]->activeSelf());
  EXPECT_TRUE(cameras[1]->activeSelf());
  EXPECT_TRUE(boss->activeSelf());
  EXPECT_TRUE(cast->manTalkingAnim->GetBool("meeting"));
  // The first letter arrives in the same frame as the bar, so the time taken at the bar is also
  // the start of the typing.
  EXPECT_EQ("J", cut->buissnessManTxt->text);
  EXPECT_EQ(sounds->typingClip, sounds->generalSource->clip);
  EXPECT_TRUE(sounds->generalSource->loop);

  RunUntil([&] { return cut->buissnessManTxt->text == first; });
  const double driverStarts = RunUntil([&] { return !cut->driverTxt->text.empty(); });
  // Five letters at 0.08 s plus the half-second pause give 0.9 s before the driver takes over.
  ExpectDuration(driverStarts - barShown, first.size() * 0.08 + 0.5, static_cast<int>(first.size()) + 1);
  EXPECT_EQ("", cut->buissnessManTxt->text);
  EXPECT_FALSE(cast->manTalkingAnim->GetBool("meeting"));
  EXPECT_TRUE(cast->driverTalkingAnim->GetBool("driverTalk"));
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_TRUE(cut->driverImg->activeSelf());
  EXPECT_FALSE(cameras[1]->activeSelf());
  EXPECT_TRUE(cameras[2]->activeSelf());
  // The figure was built at the scene's origin, so this position can only come from being moved to
  // driverCurrentPos.
  EXPECT_EQ(Vector3(7, 0, 3), cast->driverTalkingAnim->transform()->position());
  EXPECT_EQ(1, cut->talkingCount);

  // Seeing the whole line first rules out that the text was cleared halfway through.
  RunUntil([&] { return cut->driverTxt->text == second; });
  const double driverEnds = RunUntil([&] { return cut->driverTxt->text.empty(); });
  ExpectDuration(driverEnds - driverStarts, second.size() * 0.08 + 0.5, static_cast<int>(second.size()) + 1);
  EXPECT_FALSE(cut->bottomTxtBar->activeSelf());
  EXPECT_FALSE(cut->driverImg->activeSelf());
  EXPECT_FALSE(sounds->generalSource->isPlaying()) << "the typing stops with the line";
  EXPECT_FALSE(HandedOver());

  const double handedOver = RunUntil([&] { return HandedOver(); });
  // The pause after the driver's line comes on top of the one that ended it: the text and bar are
  // gone for half a second before play begins.
  ExpectDuration(handedOver - driverEnds, 0.5, 1);
  EXPECT_FALSE(cameras[2]->activeSelf());
  EXPECT_FALSE(cut->levelsCutScene[0]->activeSelf());
  EXPECT_TRUE(gm->drvCanvas->activeSelf());
  EXPECT_TRUE(gm->DrvCam->activeSelf());
  EXPECT_FALSE(cut->blinkImg->activeSelf());
  EXPECT_FALSE(gm->skipBtn->activeSelf());
  ASSERT_EQ(1u, Copies().size());
  EXPECT_EQ(Copies()[0], follow->target()) << "the follow camera takes the new machine";
}

TEST_F(CutSceneTest, EachSpeakersShotLastsUntilTheWholeLineIsUp) {
  Build(1);
  const std::string first = "Morning! Those barrels have to reach the new block. Drop them at the green zone.";
  const std::string second = "Barrels to the zone. On my way, boss!";
  cut->objectiveStrBuissnessMan[0] = first;
  cut->objectiveStrDriver[0] = second;
  // The longest text up while each speaker's camera was on.
  std::string bossSeen, driverSeen;
  // The condition doubles as a recorder and is evaluated before each frame. Text counts only while
  // its speaker's camera is on, so a shot cut short would leave a shorter beginning of the line.
  // The boss's 80 letters need 6.4 s, which a shot of fixed length could miss.
  RunUntil([&] {
    const std::string& b = cut->buissnessManTxt->text;
    const std::string& d = cut->driverTxt->text;
    if (cameras[1]->activeSelf() && b.size() > bossSeen.size()) bossSeen = b;
    if (cameras[2]->activeSelf() && d.size() > driverSeen.size()) driverSeen = d;
    return HandedOver();
  });
  EXPECT_EQ(first, bossSeen) << "the boss's shot ended before his line was typed out";
  EXPECT_EQ(second, driverSeen) << "the driver's shot ended before his line was typed out";
  EXPECT_TRUE(HandedOver());
}

TEST_F(CutSceneTest, TheObjectiveLineComesUpWithPlayAndWordsTheLevelsJob) {
  Build(3);  // on foot: the machine's controls stay off, the line does not
  GameObject* holder = Make("Objective");
  auto* objective = holder->AddComponent<ObjectiveLine>();
  objective->band = Make("Band", holder);
  objective->line = Make("Text", objective->band.get())->AddComponent<Text>();
  w.Frames(2);
  // The expected wording is read from the settings, so rewording the job there does not break the
  // test.
  const std::string job = Settings::Get("objectives", "level3");
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(job, objective->line->text);
  EXPECT_FALSE(objective->band->activeSelf()) << "hidden while the cut scene plays";
  // Calling the hand-over directly saves playing both lines; what matters here is only the change
  // from before to after.
  cut->ControlsActive();
  w.Frames(1);
  EXPECT_TRUE(objective->band->activeSelf()) << "up from the hand-over on";
}

TEST_F(CutSceneTest, ATapFinishesTheLineAtOnceAndTheNextTapGoesOn) {
  Build(1);
  const std::string first = "Morning! Those barrels have to reach the new block.";
  cut->objectiveStrBuissnessMan[0] = first;
  w.engine.Step(static_cast<float>(kFineStep));
  // Five letters in, the tap lands in the middle of the typing.
  RunUntil([&] { return cut->buissnessManTxt->text.size() == 5; });
  Input::TapKey("space");
  const double tapped = Time::time;
  // The other 46 letters would take about 3.7 s at normal speed, so the 0.2 s limit passes only if
  // the tap filled in the line.
  RunUntil([&] { return cut->buissnessManTxt->text == first; }, 0.2);
  EXPECT_TRUE(cameras[1]->activeSelf()) << "the boss's shot stays for reading";
  // A second is longer than the half-second pause that ends an untouched line, so text still
  // standing shows that the tap changed the wait.
  w.engine.Step(1.0f);
  EXPECT_EQ(first, cut->buissnessManTxt->text) << "a hurried line waits for the next tap";
  EXPECT_TRUE(cut->driverTxt->text.empty());
  Input::TapKey("return");
  const double next = RunUntil([&] { return !cut->driverTxt->text.empty(); }, 0.2);
  // The span includes the one-second step above, which leaves less than 0.3 s for the reaction to
  // both taps.
  EXPECT_LT(next - tapped, 1.3);
  EXPECT_TRUE(cameras[2]->activeSelf());
  EXPECT_FALSE(cameras[1]->activeSelf());
  // Untouched, a hurried line moves on by itself after a few seconds.
  Input::TapKey("space");
  RunUntil([&] { return cut->driverTxt->text == "Okay o"; }, 0.2);
  const double full = Time::time;
  const double end = RunUntil([&] { return cut->driverTxt->text.empty(); }, 5);
  EXPECT_NEAR(CutSceneManager::kHurriedLineHold, end - full, 0.05);
}

TEST_F(CutSceneTest, AnEmptyLineShowsItsSpeakerForHalfASecond) {
  Build(1);
  cut->objectiveStrDriver[0] = "";
  w.engine.Step(static_cast<float>(kFineStep));
  // With no letters to watch for, the driver's picture has to mark the beginning and the end. The
  // nominal time is zero letters plus the 0.5 s pause.
  RunUntil([&] { return cut->driverImg->activeSelf(); });
  const double shown = Time::time;
  EXPECT_TRUE(cameras[2]->activeSelf());
  const double hidden = RunUntil([&] { return !cut->driverImg->activeSelf(); });
  ExpectDuration(hidden - shown, 0.5, 1);
  EXPECT_EQ("", cut->driverTxt->text);
}

TEST_F(CutSceneTest, SkipHandsOverOnceAndTheDialogueNeverHandsOverAgain) {
  Build(2);
  // Level 2's opening lasts 8.2 s; the extra 0.3 s lands among the first letters.
  w.Seconds(8.2 + 0.3);  // into the first line
  ASSERT_TRUE(cut->bottomTxtBar->activeSelf());

  gm->SkipCutScene();
  EXPECT_EQ(1u, Copies().size());
  EXPECT_FALSE(cut->bottomTxtBar->activeSelf());
  EXPECT_FALSE(gm->cutSceneObject->activeSelf());
  EXPECT_EQ(0, cut->runningRoutineCount()) << "the dialogue ends with the skip";

  gm->SkipCutScene();     // a second tap
  cut->ControlsActive();  // a late rewarded skip
  const std::string notice = "Follow the checkpoint and complete your job";
  // The comparison is exact, so text added to the box by either of the later calls would fail it.
  EXPECT_EQ(notice, TypedNotification(notice.size())) << "one opening notification, typed once";
  w.Seconds(10);  // longer than the rest of both lines
  EXPECT_EQ(1u, Copies().size());
  EXPECT_EQ("", cut->driverTxt->text) << "the driver's line never started";
}

TEST_F(CutSceneTest, ASkipAfterTheNaturalEndDoesNothing) {
  Build(12);
  RunUntil([&] { return HandedOver(); });
  // Children count from 0, so index 11 is level 12's group. It is switched off by hand because
  // preparing the level again would switch it back on and give the repeat away.
  GameObject* group = setup->LevelNumber->GetChild(11)->gameObject();
  group->SetActive(false);

  gm->SkipCutScene();
  cut->ControlsActive();

  EXPECT_EQ(1u, Copies().size());
  EXPECT_FALSE(group->activeSelf()) << "the level was not prepared a second time";
}

TEST_F(CutSceneTest, SkipBetweenTheDriversLastLetterAndTheHandOverHandsOverOnce) {
  Build(1);
  w.engine.Step(static_cast<float>(kFineStep));
  RunUntil([&] { return !cut->driverTxt->text.empty(); });
  // An empty driver's text also holds before he speaks, which is why the wait above for his first
  // letter has to come first.
  RunUntil([&] { return cut->driverTxt->text.empty(); });  // in the last half second
  ASSERT_FALSE(HandedOver());

  gm->SkipCutScene();
  // Two seconds reach well past the half-second pause that was pending at the skip, so a hand-over
  // left running would have added a second copy.
  w.Seconds(2);
  EXPECT_EQ(1u, Copies().size());
}

TEST_F(CutSceneTest, Level3HandsOverToTheWorkerAndLeavesTheMachineViewAlone) {
  Build(3);
  w.Frames(1);
  // The button is put up first so that finding it still up after the hand-over means something; at
  // level 1 the hand-over takes it down.
  cut->SkipButtonActive();
  ASSERT_TRUE(gm->skipBtn->activeSelf());

  cut->ControlsActive();

  EXPECT_TRUE(gm->WorkerJoyStick->activeSelf());
  EXPECT_FALSE(gm->DrvCam->activeSelf());
  EXPECT_FALSE(gm->ButtonControl->activeSelf());
  EXPECT_TRUE(gm->drvCanvas->activeSelf());
  EXPECT_TRUE(cut->blinkImg->activeSelf());
  EXPECT_TRUE(gm->skipBtn->activeSelf());
  EXPECT_EQ(1u, Copies().size()) << "the level is still prepared";
}

// There are 20 cut scenes, so 21 is the first number without one. The menu is a file with a single
// object, and the build list has to name it before any frame runs, or the return would have
// nothing to load. Leaving the play scene also destroys the manager, which clears its instance.
TEST_F(CutSceneTest, ALevelOutsideTheGameSkipsTheCutSceneAndGoesBackToTheMenu) {
  const std::filesystem::path menu = dir.path() / "mainmenu.json";
  std::ofstream(menu) << R"({"objects": [{"name": "MenuRoot"}]})";
  w.engine.scenes().SetBuildList({{"Mainmenu", menu}});
  Build(21);
  w.Frames(5);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());
  EXPECT_EQ(nullptr, CutSceneManager::instance);
}

struct OpeningCase {
  int level;
  double seconds;
  int picture;  // 0 the businessman, 1 the second businessman, 2 the driver
};

// The parameter comes in through WithParamInterface because CutSceneTest already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class OpeningShot : public CutSceneTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningShot, LastsItsLevelsTimeAndTheFirstLineShowsItsLevelsSpeaker) {
  const OpeningCase& c = GetParam();
  Build(c.level);
  // Collected before any frame runs, while each field still holds the picture Build gave it; the
  // order matches the numbers in OpeningCase.
  GameObject* pictures[] = {boss, boss2, cut->driverImg.get()};
  // The two checks stand 0.05 s on either side of the expected moment. For level 2 the bar must be
  // down at 8.15 s and up at 8.25 s.
  w.Seconds(c.seconds - 0.05);
  EXPECT_FALSE(cut->bottomTxtBar->activeSelf());
  w.Seconds(0.1);
  EXPECT_TRUE(cut->bottomTxtBar->activeSelf());
  for (int p = 0; p < 3; ++p) EXPECT_EQ(p == c.picture, pictures[p]->activeSelf()) << "picture " << p;
  // The first line is shown through buissnessManImg whoever speaks it, so the field must have been
  // pointed at that speaker's picture, at level 9 even the driver's.
  EXPECT_EQ(pictures[c.picture], cut->buissnessManImg.get());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, OpeningShot,
    testing::Values(OpeningCase{1, 3, 0}, OpeningCase{2, 8.2, 1}, OpeningCase{3, 4, 1}, OpeningCase{4, 5, 1},
                    OpeningCase{5, 10, 0}, OpeningCase{6, 6, 1}, OpeningCase{7, 6, 1}, OpeningCase{8, 8, 1},
                    OpeningCase{9, 5, 2}, OpeningCase{10, 7, 0}, OpeningCase{11, 8.2, 0}, OpeningCase{12, 4, 1},
                    OpeningCase{13, 4, 0}, OpeningCase{14, 6, 1}, OpeningCase{15, 6, 1}, OpeningCase{16, 10, 0},
                    OpeningCase{17, 7, 0}, OpeningCase{18, 5, 1}, OpeningCase{19, 5.5, 1},
                    OpeningCase{20, 5, 0}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(CutSceneTest, InSnowModeTheSnowFollowsEveryCamera) {
  Build(1, 1);
  Transform& snow = gm->snowParticles->transform();
  w.Frames(1);
  EXPECT_EQ(&cameras[0]->transform(), snow.parent());
  RunUntil([&] { return cut->bottomTxtBar->activeSelf(); });
  EXPECT_EQ(&cameras[1]->transform(), snow.parent());
  RunUntil([&] { return !cut->driverTxt->text.empty(); });
  EXPECT_EQ(&cameras[2]->transform(), snow.parent());
  // An offset is set on purpose, since a position that was already zero could not show that the
  // hand-over resets it.
  snow.localPosition = Vector3(1, 2, 3);
  RunUntil([&] { return HandedOver(); });
  EXPECT_EQ(playCamera->transform(), snow.parent());
  EXPECT_EQ(vec::zero, snow.localPosition);
  EXPECT_TRUE(snow.localRotation == kIdentity);
}

}  // namespace
}  // namespace gw::test
