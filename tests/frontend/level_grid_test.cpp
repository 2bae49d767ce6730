/*
 * Drives the menu scene as a player would, by tapping its buttons, and also calls the menu's
 * methods directly as a script could. Prefs are the shared state: a test stores the progress it
 * needs, usually before Open(), and then compares the grid, the panels and the prefs written
 * afterwards. Levels count from 1, but the arrays and the video flags count from 0, so level 7 has
 * index 6.
 */
#include <gtest/gtest.h>

#include <limits>

#include "frontend/menu_scene.h"
#include "platform/services/url_opener.h"
#include "platform/ui/shine_effect.h"
#include "platform/time.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

// The level grid as a player sees it, and the start of a level from it.
namespace gw::test {
namespace {

// What a slot can look like; Frontier is the highest open level, marked by its shine.
enum class SlotState { Locked, Unlocked, Frontier, Selected };

// Reads a slot's state from four separate flags. Lock, unlocked image and highlight exclude one
// another, and the shine separates Frontier from Unlocked. For a selected slot the shine is
// ignored. Any other mix, such as lock and highlight together, fails the test and prints the
// flags; the value returned then is only a filler.
SlotState StateOf(MainMenuMangere& m, int level) {
  int i = level - 1;
  bool lock = m.totalLocksBtns[i]->activeSelf();
  bool unlocked = m.completedLevelImg[i]->activeSelf();
  bool highlight = m.totalLevelsAnim[i]->activeSelf();
  bool shine = m.totalLevelsArray[i]->GetComponentInChildren<ShineEffect>(true)->enabled();
  if (highlight && !lock && !unlocked) return SlotState::Selected;
  if (lock && !unlocked && !highlight && !shine) return SlotState::Locked;
  if (!lock && unlocked && !highlight) return shine ? SlotState::Frontier : SlotState::Unlocked;
  ADD_FAILURE() << "level " << level << " is in no state: lock " << lock << " unlocked " << unlocked << " highlight "
                << highlight << " shine " << shine;
  return SlotState::Locked;
}

struct GridCase {
  const char* what;
  int stored;        // "UnLockLevel0" as stored, possibly damaged
  int lastOpen;      // the highest level the grid shows open
};

class LevelGrid : public MenuScene, public testing::WithParamInterface<GridCase> {};

// The counter holds the levels won, so the grid opens one more than that, kept within 1 to 20.
TEST_P(LevelGrid, ShowsTheLevelsTheCounterOpens) {
  Prefs::SetInt(keys::UnLockLevel(0), GetParam().stored);
  MainMenuMangere& m = Open();
  ToGrid();
  int last = GetParam().lastOpen;
  for (int level = 1; level <= 20; ++level) {
    SlotState want = level < last ? SlotState::Unlocked : level == last ? SlotState::Frontier : SlotState::Locked;
    EXPECT_EQ(want, StateOf(m, level)) << GetParam().what << ", level " << level;
  }
}

// A stored 4 opens level 5, 57 is held at 20 and -3 at 1. The largest int is included because
// adding one to it would overflow.
INSTANTIATE_TEST_SUITE_P(Counters, LevelGrid,
                         testing::Values(GridCase{"a new player", 0, 1}, GridCase{"four levels won", 4, 5},
                                         GridCase{"every level open", 19, 20},
                                         GridCase{"a store edited past the end", 57, 20},
                                         GridCase{"a store edited below zero", -3, 1},
                                         GridCase{"a store edited to the largest value", std::numeric_limits<int>::max(), 20}));

TEST_F(MenuScene, ANewPlayerStartsLevelOneThroughObjectiveAndLoadingPanels) {
  Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(1)));
  EXPECT_EQ(1, Prefs::GetInt(keys::kPlayLevelNumber));
  EXPECT_EQ(0, Prefs::GetInt(keys::kModeNo));
  EXPECT_FALSE(Shown("/Canvas/LevelPanel"));
  ASSERT_TRUE(Shown("/Canvas/ObjectivePanel"));
  EXPECT_EQ("Level 1", At("/Canvas/ObjectivePanel/Box/Title")->GetComponent<Text>()->text);
  EXPECT_NE("", At("/Canvas/ObjectivePanel/Box/Job")->GetComponent<Text>()->text);
  ASSERT_EQ("", Tap("/Canvas/ObjectivePanel/Box/Play"));
  EXPECT_TRUE(Shown("/Canvas/LoadingPanel"));
  // Waiting well past the loading shows that time alone does not change the scene.
  w.Seconds(3);
  EXPECT_EQ("Mainmenu", w.engine.scenes().activeSceneName());  // held until the tap
  ASSERT_EQ("", Tap("/Canvas/LoadingPanel/TapToContinue"));
  w.Frames(3);
  EXPECT_EQ("gameplay", w.engine.scenes().activeSceneName());
}

TEST_F(MenuScene, ALockedLevelNeverStartsWhateverReachesItsButton) {
  MainMenuMangere& m = Open();
  ToGrid();
  EXPECT_EQ("", Tap(Slot(2)));  // a script presses the button itself, under its lock
  m.LevelNumber_Function(2);    // as a key, a pad or a script would call it
  // 0 and 21 are the nearest numbers outside the grid, where an unchecked index would leave the
  // arrays.
  m.LevelNumber_Function(0);
  m.LevelNumber_Function(21);
  w.Frames(2);
  EXPECT_EQ(0, Prefs::GetInt(keys::kPlayLevelNumber));
  EXPECT_TRUE(Shown("/Canvas/LevelPanel"));
  EXPECT_FALSE(Shown("/Canvas/ObjectivePanel"));
}

TEST_F(MenuScene, TheLockOfALevelAsksForAVideoAndSaysWhenThereIsNone) {
  Open();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(5) + "/Lock"));
  // The test compares the whole message, including the spaces at both ends.
  EXPECT_EQ(" Connection Error ", Toast::Current());
  EXPECT_EQ(0, Prefs::GetInt(keys::WatchVideoUnlock(4, 0)));
}

TEST_F(MenuScene, AVideoUnlockOpensItsLevelOnceAsAPass) {
  MainMenuMangere& m = Open();
  ToGrid(0);
  Prefs::SetInt(keys::kModeNo, 1);  // the snow grid, as after choosing the snow site
  // The menu remembers which lock was tapped, and the video's completion reads it back; setting it
  // here stands for that tap.
  m.saveWatchVideoLevelNo = 6;
  m.CompleteMethod(true);  // the video of level 7's lock was watched to its end
  // The flag belongs to one index in one mode, so the same level of the plain grid stays locked.
  EXPECT_EQ(1, Prefs::GetInt(keys::WatchVideoUnlock(6, 1)));
  EXPECT_EQ(0, Prefs::GetInt(keys::WatchVideoUnlock(6, 0)));
  EXPECT_EQ(6, Prefs::GetInt(keys::kFromWatchVideo));
  // Here 0 means that a pass is pending, while 2, as the later tests show, means there is none.
  EXPECT_EQ(0, Prefs::GetInt(keys::kOneTimeVideo));
  EXPECT_FALSE(m.totalLocksBtns[6]->activeSelf());
  m.LevelNumber_Function(7);
  EXPECT_EQ(7, Prefs::GetInt(keys::kPlayLevelNumber));
  // Choosing the level the video opened keeps the pass, and the objective panel shows it.
  EXPECT_EQ(0, Prefs::GetInt(keys::kOneTimeVideo));
  EXPECT_EQ(SlotState::Selected, StateOf(m, 7));
  EXPECT_TRUE(Shown("/Canvas/ObjectivePanel/Box/Pass"));
}

TEST_F(MenuScene, ChoosingAnotherLevelDropsThePass) {
  Prefs::SetInt(keys::UnLockLevel(0), 4);
  MainMenuMangere& m = Open();
  ToGrid();
  m.saveWatchVideoLevelNo = 6;
  m.CompleteMethod(true);
  // Level 3 is already open through the counter, so it needs no pass, and the pending one goes
  // back to 2.
  m.LevelNumber_Function(3);
  EXPECT_EQ(3, Prefs::GetInt(keys::kPlayLevelNumber));
  EXPECT_EQ(2, Prefs::GetInt(keys::kOneTimeVideo));
  EXPECT_EQ(SlotState::Selected, StateOf(m, 3));
  EXPECT_EQ(SlotState::Unlocked, StateOf(m, 7));  // its video flag still counts
}

TEST_F(MenuScene, AnEarlierVideoUnlockStaysOpenAfterALaterOne) {
  Prefs::SetInt(keys::WatchVideoUnlock(6, 0), 1);
  Prefs::SetInt(keys::WatchVideoUnlock(3, 0), 1);
  // This key remembers only the latest unlock. Levels 4 and 7 must both be open through their own
  // flags, while level 6, which has none, stays locked.
  Prefs::SetInt(keys::kFromWatchVideo, 3);  // the unlock of index 3 came last
  MainMenuMangere& m = Open();
  ToGrid();
  EXPECT_EQ(SlotState::Unlocked, StateOf(m, 4));
  EXPECT_EQ(SlotState::Unlocked, StateOf(m, 7));
  EXPECT_EQ(SlotState::Locked, StateOf(m, 6));
  m.LevelNumber_Function(7);
  EXPECT_EQ(7, Prefs::GetInt(keys::kPlayLevelNumber));
}

TEST_F(MenuScene, VideoUnlocksTakeOnlyIndicesOfTheGrid) {
  MainMenuMangere& m = Open();
  ToGrid();
  // Valid indices are 0 to 19, so -1 and 20 are the nearest wrong ones. Both ways in are tried:
  // the completion of a video and the request for one.
  for (int bad : {-1, 20, 1000}) {
    m.saveWatchVideoLevelNo = bad;
    m.CompleteMethod(true);
    m.WatchVideoToUnlockLevel(bad);
  }
  EXPECT_FALSE(Prefs::HasKey(keys::kFromWatchVideo));
  EXPECT_EQ(2, Prefs::GetInt(keys::kOneTimeVideo));
  // Looks through all stored keys, since a flag written for a bad index would have a name the test
  // cannot list in advance.
  for (const auto& [key, value] : Prefs::All()) EXPECT_EQ(std::string::npos, key.find("WatchVideoUnlock")) << key;
}

TEST_F(MenuScene, EnteringTheMenuCancelsAPendingPass) {
  // Stored before the menu opens, as if an earlier visit had left the pass unused.
  Prefs::SetInt(keys::kOneTimeVideo, 0);
  Open();
  EXPECT_EQ(2, Prefs::GetInt(keys::kOneTimeVideo));
}

TEST_F(MenuScene, PagesTurnWithinTheGridAndTheArrowsShowWhereTheyLead) {
  MainMenuMangere& m = Open();
  ToGrid();
  EXPECT_FALSE(Shown("/Canvas/LevelPanel/Previous"));
  EXPECT_TRUE(Shown("/Canvas/LevelPanel/Next"));
  ASSERT_EQ("", Tap("/Canvas/LevelPanel/Next"));
  EXPECT_EQ(1, m.levelGpNo);
  // Each page holds ten levels, so the second one begins at level 11.
  EXPECT_TRUE(Shown(Slot(11)));
  EXPECT_FALSE(Shown(Slot(1)));
  EXPECT_FALSE(Shown("/Canvas/LevelPanel/Next"));
  // The arrow is hidden on the last page, but the method can still be called and must not go past
  // it. Previous is tried the same way on the first page.
  m.Next();
  EXPECT_EQ(1, m.levelGpNo);
  ASSERT_EQ("", Tap("/Canvas/LevelPanel/Previous"));
  m.Previous();
  EXPECT_EQ(0, m.levelGpNo);
  EXPECT_TRUE(Shown(Slot(1)));
}

TEST_F(MenuScene, TheShopVideoPaysWithoutEverWrappingTheCash) {
  MainMenuMangere& m = Open();
  // A video that was not completed pays nothing.
  m.CompleteReward(false);
  EXPECT_EQ(0, Prefs::GetInt(keys::kGameCash));
  m.CompleteReward(true);
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
  // Only 100 below the limit, a payment of 500 must stop at the largest int instead of turning
  // negative.
  Prefs::SetInt(keys::kGameCash, std::numeric_limits<int>::max() - 100);
  m.CompleteReward(true);
  EXPECT_EQ(std::numeric_limits<int>::max(), Prefs::GetInt(keys::kGameCash));
}

TEST_F(MenuScene, ARepeatedAppOpenRequestKeepsOneBoundedRetry) {
  MainMenuMangere& m = Open();
  m.ShowAppOpeneAds();
  m.ShowAppOpeneAds();
  m.ShowAppOpeneAds();
  // Three requests share one retry routine rather than starting one each.
  EXPECT_EQ(1, m.runningRoutineCount());
  EXPECT_TRUE(m.appOpenPending());
  // One second more than all the tries together, so the chain has surely run out and not merely
  // paused between two tries.
  w.Seconds(MainMenuMangere::kAppOpenTries * MainMenuMangere::kAppOpenRetrySeconds + 1);
  EXPECT_FALSE(m.appOpenPending());
  EXPECT_EQ(0, m.runningRoutineCount());
  m.ShowAppOpeneAds();  // a later press starts a new chain
  EXPECT_TRUE(m.appOpenPending());
}

TEST_F(MenuScene, TheRateLinkOpensTheStorePageHalfASecondAfterTheClick) {
  Open();
  // The list of opened links can already hold entries, so the test compares with its earlier size
  // and not with zero.
  size_t before = UrlOpener::opened().size();
  Time::timeScale = 0;  // the link waits on the real clock
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Rate"));
  // The checks at 0.3 s and 0.7 s enclose the half second: not yet opened at the first, opened
  // exactly once by the second.
  w.Seconds(0.3);
  EXPECT_EQ(before, UrlOpener::opened().size());
  w.Seconds(0.4);
  ASSERT_EQ(before + 1, UrlOpener::opened().size());
  EXPECT_EQ("https://play.google.com/store/apps/details?id=com.groundwork.construction", UrlOpener::opened().back());
  // The time scale is static and would otherwise stay at 0 for the tests that follow.
  Time::timeScale = 1;
}

TEST_F(MenuScene, ExitAsksFirstAndNoGoesBack) {
  Open();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Exit"));
  EXPECT_TRUE(Shown("/Canvas/ExitPanel"));
  EXPECT_FALSE(Shown("/Canvas/MainMenu"));
  ASSERT_EQ("", Tap("/Canvas/ExitPanel/Box/No"));
  EXPECT_TRUE(Shown("/Canvas/MainMenu"));
  // Answering No must leave no quit request behind; only Yes, after asking again, makes one.
  EXPECT_FALSE(w.engine.quitRequested());
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Exit"));
  ASSERT_EQ("", Tap("/Canvas/ExitPanel/Box/Yes"));
  EXPECT_TRUE(w.engine.quitRequested());
}

}  // namespace
}  // namespace gw::test
