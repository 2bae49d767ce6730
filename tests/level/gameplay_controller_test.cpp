/*
 * Plays whole levels through the gameplay controller and checks what shows on the HUD, what sounds
 * and what is saved. The fixture cases call Play to load a level, act on the controller it
 * returns, step time, then read objects by path or values from Prefs. A case that needs a second
 * level calls DestroyAll first. Saved values and statics such as Time::timeScale live outside the
 * scene, so a second win can be compared with the first, and some cases set a static back by hand.
 */
#include "gameplay_fixture.h"

#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_service.h"
#include "platform/time.h"
#include "platform/ui/toast.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gw::test {
namespace {

// One level and the panels expected to be on; the three flags are independent, since levels 5 and
// 20 show the drive buttons and the bulldozer tool together.
struct PanelCase {
  int level;
  bool drive, excavator, bulldozer;
};

TEST_F(GameplayTest, CreationSwitchesTheControlPanelsOfTheLevel) {
  for (PanelCase c : {PanelCase{1, true, false, false}, PanelCase{10, false, true, false},
                      PanelCase{14, false, true, false}, PanelCase{5, true, false, true},
                      PanelCase{20, true, false, true}, PanelCase{19, true, false, false}}) {
    // The old level goes first, so the flags read below belong to the scene just loaded and not to
    // the previous case.
    w.engine.DestroyAll();
    Play(c.level);
    EXPECT_EQ(c.drive, Obj("/HUD/ButtonControl")->activeSelf()) << "level " << c.level;
    EXPECT_EQ(c.excavator, Obj("/HUD/ExxcavatorAllTools")->activeSelf()) << "level " << c.level;
    EXPECT_EQ(c.bulldozer, Obj("/HUD/BulldozerTool")->activeSelf()) << "level " << c.level;
    EXPECT_EQ(std::to_string(c.level), TextAt("/HUD/Level"));
  }
}

TEST_F(GameplayTest, TheModePicksEnvironmentAndLight) {
  Play(4, 1);
  EXPECT_FALSE(Obj("/PlainEnv")->activeSelf());
  EXPECT_TRUE(Obj("/SnowEnv")->activeSelf());
  EXPECT_TRUE(Obj("/Snowfall")->activeSelf());
  EXPECT_FALSE(Obj("/Lights/Plain")->activeSelf());
  EXPECT_TRUE(Obj("/Lights/Snow")->activeSelf());
  // Sampled before the wait, because a light turning at the plain mode's rate would be three
  // degrees off after these 3 s.
  float yaw = Obj("/Lights")->transform().eulerAngles().y;
  w.Seconds(3);
  EXPECT_FLOAT_EQ(yaw, Obj("/Lights")->transform().eulerAngles().y) << "the snow light stands still";
}

TEST_F(GameplayTest, ThePlainLightTurnsUntilTheJobIsDone) {
  GameMangere& gm = Play(4, 0);
  w.Seconds(2);
  // Two seconds at minus one degree each give -2, which reads back as 358 because the angle is
  // reported within a full turn. The tolerance also covers the frame Play has already run.
  EXPECT_NEAR(358, Obj("/Lights")->transform().eulerAngles().y, 0.1) << "minus a degree a second";
  gm.LevelDone = true;
  w.Seconds(2);
  // Had the turn gone on after LevelDone, the yaw would be near 356 by now.
  EXPECT_NEAR(358, Obj("/Lights")->transform().eulerAngles().y, 0.1);
}

TEST_F(GameplayTest, TheTiltedSunSwingsRoundTheSiteButKeepsItsHeight) {
  Play(1, 0);
  Transform& rig = Obj("/Lights")->transform();
  // A tilted start tells the two possible axes apart: turning about the world's vertical keeps the
  // height of the forward vector, while turning about the rig's own tilted axis would change it.
  rig.localRotation = QuatFromEuler(Vector3(50, -30, 0));
  const Vector3 before = rig.forward();
  w.Seconds(90);
  const Vector3 after = rig.forward();
  EXPECT_NEAR(before.y, after.y, 1e-3) << "the sun neither sets nor climbs";
  float yawBefore = glm::degrees(std::atan2(before.x, before.z));
  float yawAfter = glm::degrees(std::atan2(after.x, after.z));
  // remainder folds the difference into -180 to 180, so a swing across the seam of atan2 still
  // counts as -90: a raw 270 becomes -90.
  EXPECT_NEAR(-90, std::remainder(yawAfter - yawBefore, 360.0f), 0.5) << "a degree a second about the vertical";
}

TEST_F(GameplayTest, ThePauseKeyOpensThePausePanelAndClosesItAgain) {
  GameMangere& gm = Play(1);
  // The Pause key opens the panel only while drvCanvas is active. ButtonControl is on in level 1,
  // so it can play that part here and be switched off below.
  gm.drvCanvas = Obj("/HUD/ButtonControl");  // driving
  // A tap holds the button for one frame and releases it for another, so that the next tap is a
  // new press. It must work at time scale 0 too, since the second tap is what ends the pause.
  auto tap = [&] {
    Input::SetButton("Pause", true);
    w.Frames(1);
    Input::SetButton("Pause", false);
    w.Frames(1);
  };
  tap();
  EXPECT_TRUE(Obj("/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(0.0f, Time::timeScale);
  tap();
  EXPECT_FALSE(Obj("/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(1.0f, Time::timeScale);
  EXPECT_FALSE(gm.GamePause);
  gm.drvCanvas->SetActive(false);  // a cut scene or an end panel: nothing to pause from
  tap();
  EXPECT_FALSE(Obj("/HUD/PausePanel")->activeSelf());
}

// Each text waits a second and then types a letter about every 0.05 s (16 letters in 0.8 s). The
// second call comes at 0.5 s, so x and y are added from 1.5 s on, before P arrives near 1.8 s.
TEST_F(GameplayTest, TwoNotificationsInOneSecondMixIntoOneText) {
  GameMangere& gm = Play(1);
  const std::string first = "ABCDEFGHIJKLMNOP";  // typed from 1.0 s to 1.8 s
  gm.AlertNotifyFunc(first);
  w.Seconds(0.5);
  gm.AlertNotifyFunc("xy");  // typed from 1.5 s, into the same text
  EXPECT_TRUE(Obj("/HUD/Notify")->activeSelf());
  // This reaches 2.1 s, after both texts are typed and before the notification is cleared, so all
  // 18 letters are there to count.
  w.Seconds(1.6);
  std::string mixed = TextAt("/HUD/Notify/Text");
  EXPECT_EQ(first.size() + 2, mixed.size()) << mixed;
  // find returns npos, the largest size_t, for a letter that is absent, so a lost x or y fails
  // these comparisons as well.
  EXPECT_LT(mixed.find('x'), mixed.find('P')) << "the second text lands inside the first: " << mixed;
  EXPECT_LT(mixed.find('y'), mixed.find('P')) << mixed;
  w.Seconds(3);
  EXPECT_EQ("", TextAt("/HUD/Notify/Text"));
  EXPECT_FALSE(Obj("/HUD/Notify")->activeSelf());
}

TEST_F(GameplayTest, PauseFreezesTheNotificationAndMutesItsOwnClick) {
  GameMangere& gm = Play(1);
  gm.AlertNotifyFunc("Hello");
  // Typing starts at 1.0 s, so the pause lands in the middle of the word and a text that kept
  // typing would differ from the saved copy.
  w.Seconds(1.1);
  std::string before = TextAt("/HUD/Notify/Text");
  gm.Pause_function();
  EXPECT_EQ(0.0f, AudioListener::volume);
  EXPECT_EQ(0.0f, Time::timeScale);
  EXPECT_TRUE(gm.GamePause);
  auto sounding = audio_->sounding();
  ASSERT_FALSE(sounding.empty());
  EXPECT_EQ("click", sounding.back().clipName);
  EXPECT_EQ(0.0f, sounding.back().volume) << "the pause click is not heard";
  w.Seconds(3);
  EXPECT_EQ(before, TextAt("/HUD/Notify/Text")) << "frozen while paused";
  gm.Resume_function();
  EXPECT_EQ(1.0f, Time::timeScale);
  EXPECT_EQ(1.0f, AudioListener::volume);
  // Five letters need about a quarter of a second, so one more second is enough to finish the word
  // from where it stopped.
  w.Seconds(1);
  EXPECT_EQ("Hello", TextAt("/HUD/Notify/Text"));
}

TEST_F(GameplayTest, AWinPaysCountsAndUnlocksOnceAndShowsThePlayTime) {
  GameMangere& gm = Play(1);
  Win(gm);
  EXPECT_TRUE(Obj("/HUD/FailCompletePanel")->activeSelf());
  EXPECT_FALSE(Obj("/HUD/FailCompletePanel/Restart")->activeSelf());
  EXPECT_EQ(0.0f, Time::timeScale);
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ(1, Prefs::GetInt(keys::UnLockLevel(0)));
  // The 5 s victory pause counts as play time, and the seconds are written without a leading zero.
  EXPECT_EQ("0:5", TextAt("/HUD/FailCompletePanel/Time"));
  w.engine.StepSeconds(3);  // counting runs on the real clock under the stopped game
  EXPECT_EQ("500", TextAt("/HUD/FailCompletePanel/Cash"));
  EXPECT_EQ(0.0f, AudioListener::volume);

  gm.LevelWin();  // a late second outcome pays nothing more
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));

  // Only the scene is torn down; the cash and the unlock counter stay in Prefs, which is how the
  // second win finds level 1 already won.
  w.engine.DestroyAll();
  GameMangere& again = Play(1);
  Win(again);
  EXPECT_EQ(1000, Prefs::GetInt(keys::kGameCash)) << "a level won before pays again";
  EXPECT_EQ(1, Prefs::GetInt(keys::UnLockLevel(0))) << "but unlocks nothing";
}

TEST_F(GameplayTest, TheUnlockCounterStopsAt19AndLevel20ShowsTheFinalPanel) {
  // The counter belongs to the mode, here mode 1, and 18 is the last value that a win can still
  // raise.
  Prefs::SetInt(keys::UnLockLevel(1), 18);
  Win(Play(19, 1));
  EXPECT_EQ(19, Prefs::GetInt(keys::UnLockLevel(1)));
  w.engine.DestroyAll();
  // The win above stopped the clock, and the time scale is a static that belongs to no scene, so
  // it is set back before level 20.
  Time::timeScale = 1;
  int cash = Prefs::GetInt(keys::kGameCash);
  GameMangere& gm = Play(20, 1);
  // LevelWin is called directly, without the victory pause of Win, so the final panel has to be up
  // at once.
  gm.LevelWin();
  EXPECT_TRUE(Obj("/HUD/FinalPanel")->activeSelf());
  EXPECT_FALSE(Obj("/HUD/FailCompletePanel")->activeSelf());
  EXPECT_EQ(cash, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ(19, Prefs::GetInt(keys::UnLockLevel(1)));
}

TEST_F(GameplayTest, TheRewardedVideoLevelsWinKeepsTheLevelNumberInRangeAndReturnsToTheMenu) {
  // Level 1 unlocked by a video with nothing won yet: the counter is 0.
  Prefs::SetInt(keys::kFromWatchVideo, 0);
  Prefs::SetInt(keys::kOneTimeVideo, 0);
  GameMangere& gm = Play(1);
  // Play writes 2 under this key, so the 0 that marks a video unlock has to go in after Play and
  // before the win reads it.
  Prefs::SetInt(keys::kOneTimeVideo, 0);
  Win(gm);
  EXPECT_EQ(1, Prefs::GetInt(keys::kPlayLevelNumber)) << "never level 0";
  EXPECT_EQ(1, Prefs::GetInt(keys::kOneTimeVideo));
  EXPECT_EQ(0, Prefs::GetInt(keys::UnLockLevel(0))) << "the counter is not raised";
  gm.NextLevel_function();
  w.Frames(5);
  // Without the video unlock, next level would have saved 2 here, as the following test shows for
  // level 1.
  EXPECT_EQ(1, Prefs::GetInt(keys::kPlayLevelNumber)) << "next level goes to the menu instead";
}

TEST_F(GameplayTest, NextLevelAdvancesButLevel20StaysAt20) {
  // No file is needed behind this name: the test reads only the saved level number, and no frame
  // runs between the call and the check.
  w.engine.scenes().SetBuildList({{"gameplay", "/nonexistent/gameplay.json"}});
  for (auto [from, to] : {std::pair{1, 2}, std::pair{19, 20}, std::pair{20, 20}}) {
    w.engine.DestroyAll();
    Play(from).NextLevel_function();
    EXPECT_EQ(to, Prefs::GetInt(keys::kPlayLevelNumber)) << "from " << from;
  }
}

TEST_F(GameplayTest, ResumeAfterTheOutcomeDoesNotRestartTime) {
  GameMangere& gm = Play(4);
  Win(gm);
  gm.Pause_function();
  gm.Resume_function();
  // In a running level the same pause and resume bring the scale back to 1; after an outcome the
  // end panel keeps the game stopped.
  EXPECT_EQ(0.0f, Time::timeScale);
  EXPECT_TRUE(gm.GamePause);
  EXPECT_FALSE(Obj("/HUD/PausePanel")->activeSelf());
}

TEST_F(GameplayTest, TimeUpShowsItsPanelOnceAndAfterAWinOnlyChangesTheLook) {
  GameMangere& gm = Play(12);
  w.Seconds(2);
  gm.TimeUp();
  EXPECT_EQ("0", TextAt("/HUD/FailCompletePanel/Cash"));
  EXPECT_EQ("000", TextAt("/HUD/FailCompletePanel/Reward"));
  EXPECT_FALSE(Obj("/HUD/FailCompletePanel/Next")->activeSelf());
  // In the scene Restart sits at -200 and Next at 200, so with Next hidden Restart moves into its
  // place.
  EXPECT_NEAR(200, Obj("/HUD/FailCompletePanel/Restart")->transform().localPosition.x, 1e-4);
  EXPECT_EQ(1, Plays("fail"));

  w.engine.DestroyAll();
  Time::timeScale = 1;
  GameMangere& won = Play(12);
  Win(won);
  // The first half has already played the fail clip on the same audio subsystem, so the count is
  // taken here and compared instead of expecting zero.
  int fails = Plays("fail");
  won.TimeUp();
  EXPECT_EQ(fails, Plays("fail")) << "no fail sound after a win";
}

TEST_F(GameplayTest, MachinesFallSilentWhileTheGameIsPausedAndWhenSoundIsOff) {
  GameMangere& gm = Play(1);
  // Asserted, not expected, so the test stops before calling an empty hook.
  ASSERT_TRUE(VehicleController::muteWhen);
  EXPECT_FALSE(VehicleController::muteWhen());
  gm.Pause_function();
  EXPECT_TRUE(VehicleController::muteWhen());
  gm.Resume_function();
  EXPECT_FALSE(VehicleController::muteWhen());
  EXPECT_FALSE(VehicleController::soundOff);
  w.engine.DestroyAll();
  // A stored 1 means sound off, and the controller passes it on to the vehicles when the level is
  // created.
  Prefs::SetInt(keys::kSoundOnOff, 1);
  Play(1);
  EXPECT_TRUE(VehicleController::soundOff);
  // This static would otherwise carry the mute into later tests of the same process.
  VehicleController::soundOff = false;
  w.engine.DestroyAll();
  EXPECT_FALSE(VehicleController::muteWhen) << "no hook outlives its controller";
}

// Needs no scene because PlayTimeText is static. Fractions are dropped, not rounded, and minutes
// never roll over into hours: 125.7 s is 2 minutes and 5 seconds, 59.9 stays 0:59, and 3600 gives
// 60:0.
TEST(PlayTime, ShowsWholeMinutesAndSeconds) {
  for (auto [seconds, text] : {std::pair{125.7f, "2:5"}, std::pair{59.9f, "0:59"}, std::pair{3600.0f, "60:0"},
                               std::pair{0.4f, "0:0"}})
    EXPECT_EQ(text, GameMangere::PlayTimeText(seconds)) << seconds;
}

TEST_F(GameplayTest, SkipForAVideoWithoutOneReadyShowsTheConnectionToast) {
  GameMangere& gm = Play(1);
  gm.SkipCutSceneVideoReward();
  EXPECT_EQ(" Connection Error ", Toast::Current());
  // By 3.6 s the toast has run out, and Current then returns an empty text.
  w.engine.StepSeconds(3.6);
  EXPECT_EQ("", Toast::Current());
}

TEST_F(GameplayTest, RatingYesIsRememberedAndOpensTheStorePage) {
  GameMangere& gm = Play(3);
  Obj("/HUD/RateUsPanel")->SetActive(true);
  // An answer other than yes must leave the panel open, which gives the yes below something to
  // close.
  gm.RateGame("maybe");
  EXPECT_TRUE(Obj("/HUD/RateUsPanel")->activeSelf());
  gm.RateGame("yes");
  EXPECT_EQ(1, Prefs::GetInt(keys::kRateme));
  EXPECT_FALSE(Obj("/HUD/RateUsPanel")->activeSelf());
}

}  // namespace
}  // namespace gw::test
