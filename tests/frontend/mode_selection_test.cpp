/*
 * Checks the rule that opens the snow site and what follows from choosing a site: the stored mode,
 * the grid and its locks. The parameterised test writes a saved state before the menu opens and
 * then taps whichever of button or lock is on top. The other tests call ModeSelection directly
 * where a tap could not reach it, or change the store while the panel is open.
 */
#include <gtest/gtest.h>

#include "frontend/menu_scene.h"
#include "frontend/mode_selection.h"
#include "platform/ui/toast.h"

// When the snow site opens, and what choosing a site does.
namespace gw::test {
namespace {

// A saved state with its expected result. The site is open when plainCounter is at least 5 or
// video is 1; snowCounter has no say, so {4, 19, 0} stays locked and {5, 0, 0} opens.
struct LockCase {
  int plainCounter;  // "UnLockLevel0"
  int snowCounter;   // "UnLockLevel1"
  int video;         // "ModeUnlockVideo"
  bool open;
};

class SnowLock : public MenuScene, public testing::WithParamInterface<LockCase> {};

TEST_P(SnowLock, OpensAfterPlainLevelFiveOrByTheVideo) {
  Prefs::SetInt(keys::UnLockLevel(0), GetParam().plainCounter);
  Prefs::SetInt(keys::UnLockLevel(1), GetParam().snowCounter);
  Prefs::SetInt(keys::kModeUnlockVideo, GetParam().video);
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Play"));
  EXPECT_EQ(!GetParam().open, Shown("/Canvas/ModePanel/Snow/Lock"));
  // Both branches are cast to void because Tap's answer is not needed; the panels checked below
  // tell which way the tap went.
  GetParam().open ? (void)Tap("/Canvas/ModePanel/Snow") : (void)Tap("/Canvas/ModePanel/Snow/Lock");
  EXPECT_EQ(GetParam().open, Shown("/Canvas/LevelPanel"));
  EXPECT_EQ(!GetParam().open, Shown("/Canvas/AlertPanel"));
  EXPECT_EQ(GetParam().open ? 1 : 0, Prefs::GetInt(keys::kModeNo));
}

INSTANTIATE_TEST_SUITE_P(Progress, SnowLock,
                         testing::Values(LockCase{0, 0, 0, false}, LockCase{4, 0, 0, false}, LockCase{5, 0, 0, true},
                                         LockCase{0, 19, 0, false}, LockCase{4, 19, 0, false}, LockCase{0, 0, 1, true}));

TEST_F(MenuScene, TheSnowButtonUnderItsLockStartsNothing) {
  Open();
  ModeSelection* modes = At("/Canvas/ModePanel")->GetComponent<ModeSelection>();
  // A tap would hit the lock, so the method is called directly. 1 is the locked site, while 7 and
  // -1 name no site at all; none of them may store a mode.
  modes->ModeSelected(1);  // a key, a pad or a script reaching the button under the lock
  modes->ModeSelected(7);
  modes->ModeSelected(-1);
  EXPECT_FALSE(Prefs::HasKey(keys::kModeNo));
  EXPECT_FALSE(Shown("/Canvas/LevelPanel"));
}

TEST_F(MenuScene, TheSnowLockGoesOnceThePlainFifthLevelIsWonElsewhere) {
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Play"));
  EXPECT_TRUE(Shown("/Canvas/ModePanel/Snow/Lock"));
  // Written straight to the store with the panel already open, so the lock has to be looked at
  // again while shown, not just on opening.
  Prefs::SetInt(keys::UnLockLevel(0), 5);
  w.Frames(1);
  EXPECT_FALSE(Shown("/Canvas/ModePanel/Snow/Lock"));
}

TEST_F(MenuScene, TheAlertSaysWhenNoVideoIsThereAndAWatchedOneOpensTheSnow) {
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Play"));
  ASSERT_EQ("", Tap("/Canvas/ModePanel/Snow/Lock"));
  // This fixture adds no ad subsystem, so there is no video to show and the toast is the expected
  // answer.
  ASSERT_EQ("", Tap("/Canvas/AlertPanel/Box/Watch"));
  EXPECT_EQ(" Connection Error ", Toast::Current());
  EXPECT_TRUE(Shown("/Canvas/AlertPanel"));
  ModeSelection* modes = At("/Canvas/ModePanel")->GetComponent<ModeSelection>();
  // Stands for the ad network's answer. A refusal changes nothing, and a success stores the unlock
  // and closes the alert.
  modes->CompleteReward(false, "");
  EXPECT_TRUE(Shown("/Canvas/AlertPanel"));
  modes->CompleteReward(true, "admob");
  EXPECT_EQ(1, Prefs::GetInt(keys::kModeUnlockVideo));
  EXPECT_FALSE(Shown("/Canvas/AlertPanel"));
  EXPECT_FALSE(Shown("/Canvas/ModePanel/Snow/Lock"));
  ASSERT_EQ("", Tap("/Canvas/ModePanel/Snow"));
  EXPECT_EQ(1, Prefs::GetInt(keys::kModeNo));
}

TEST_F(MenuScene, EachModeHasItsOwnGrid) {
  Prefs::SetInt(keys::UnLockLevel(0), 9);
  Prefs::SetInt(keys::UnLockLevel(1), 2);
  MainMenuMangere& m = Open();
  ToGrid(0);
  // The same lock buttons serve both modes. A plain counter of 9 clears index 9; after the switch
  // to snow, with a counter of 2, index 2 is clear while 3 and 9 are locked again.
  EXPECT_FALSE(m.totalLocksBtns[9]->activeSelf());
  ASSERT_EQ("", Tap("/Canvas/LevelPanel/Back"));
  ASSERT_EQ("", Tap("/Canvas/ModePanel/Snow"));
  EXPECT_FALSE(m.totalLocksBtns[2]->activeSelf());
  EXPECT_TRUE(m.totalLocksBtns[3]->activeSelf());
  EXPECT_TRUE(m.totalLocksBtns[9]->activeSelf());
}

}  // namespace
}  // namespace gw::test
