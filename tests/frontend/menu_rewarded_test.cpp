/*
 * Runs the menu's rewarded offers from the tap on an offer to the stored reward. Each test opens
 * the menu, gives the videos three seconds to load, taps an offer, and then closes the ad screen
 * early or after its full length. The outcome is read from the save store and from the locks and
 * panels on show. The ad subsystem and the service exist only in this fixture, so other menu tests
 * run without videos.
 */
#include <gtest/gtest.h>

#include "ads/custom_admob.h"
#include "frontend/menu_scene.h"
#include "frontend/mode_selection.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_world.h"
#include "platform/ui/toast.h"

// The menu's rewarded videos over the ad network stand-in: the level pass, the snow unlock, the
// shop's cash, and an answer that comes after the menu has gone.
namespace gw::test {
namespace {

class MenuRewarded : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    AdSettings s = TestAdSettings();
    s.fillOverride = AdFillOverride::Fill;
    w.engine.AddSubsystem(std::make_unique<AdSubsystem>(s));
    AdService::Initialize(std::make_unique<CustomAdmob>());
    // Toast is reached through static calls, so a message from an earlier test could otherwise
    // still be up.
    Toast::Hide();
  }
  // Opens the menu and waits for the network's videos to load.
  MainMenuMangere& OpenWithAds() {
    MainMenuMangere& m = Open();
    w.Seconds(3);
    EXPECT_TRUE(AdService::IsRewardedVideoAvailable());
    return m;
  }
  // Closing after 15.1 s counts as watched, while the early-close test leaves after 3 s and gets
  // nothing. The frames after Close let the answer reach the menu.
  void WatchToTheEnd() {
    w.Frames(1);
    ASSERT_NE(nullptr, AdScreen::Showing());
    w.Seconds(15.1);
    AdScreen::Showing()->Close();
    w.Frames(2);
  }
};

TEST_F(MenuRewarded, AWatchedVideoOpensTheLockedLevelAsAPass) {
  MainMenuMangere& m = OpenWithAds();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(4) + "/Lock"));
  WatchToTheEnd();
  // Keys and lock buttons count levels from zero, slots and kPlayLevelNumber from one: level 4 is
  // index 3 here and number 4 below.
  EXPECT_EQ(1, Prefs::GetInt(keys::WatchVideoUnlock(3, 0)));
  EXPECT_EQ(3, Prefs::GetInt(keys::kFromWatchVideo));
  EXPECT_EQ(0, Prefs::GetInt(keys::kOneTimeVideo));
  EXPECT_FALSE(m.totalLocksBtns[3]->activeSelf());
  ASSERT_EQ("", Tap(Slot(4)));
  EXPECT_EQ(4, Prefs::GetInt(keys::kPlayLevelNumber));
}

TEST_F(MenuRewarded, AVideoClosedEarlyOpensNothing) {
  MainMenuMangere& m = OpenWithAds();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(4) + "/Lock"));
  w.Seconds(3);
  ASSERT_NE(nullptr, AdScreen::Showing());
  AdScreen::Showing()->Close();
  w.Frames(2);
  // Asks for the key itself, since a stored 0 would read the same as no entry.
  EXPECT_FALSE(Prefs::HasKey(keys::WatchVideoUnlock(3, 0)));
  EXPECT_TRUE(m.totalLocksBtns[3]->activeSelf());
}

TEST_F(MenuRewarded, TheSnowSiteOpensForAWatchedVideo) {
  OpenWithAds();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Play"));
  ASSERT_EQ("", Tap("/Canvas/ModePanel/Snow/Lock"));
  ASSERT_EQ("", Tap("/Canvas/AlertPanel/Box/Watch"));
  WatchToTheEnd();
  EXPECT_EQ(1, Prefs::GetInt(keys::kModeUnlockVideo));
  EXPECT_FALSE(Shown("/Canvas/AlertPanel"));
  EXPECT_FALSE(Shown("/Canvas/ModePanel/Snow/Lock"));
}

TEST_F(MenuRewarded, TheShopPaysFiveHundredForAWatchedVideo) {
  OpenWithAds();
  ASSERT_EQ("", Tap("/Canvas/MainMenu/Shop"));
  ASSERT_EQ("", Tap("/Canvas/ShopPanel/Box/Watch"));
  WatchToTheEnd();
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
}

TEST_F(MenuRewarded, AnAnswerAfterTheMenuHasGoneIsDropped) {
  OpenWithAds();
  ToGrid();
  ASSERT_EQ("", Tap(Slot(4) + "/Lock"));
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  // The menu goes while its video is still on screen, so the answer comes back to an owner that no
  // longer exists. It must neither reach the destroyed object nor write a reward.
  w.engine.DestroyImmediate(GameObject::Find("/Menu"));
  w.Seconds(15.1);
  AdScreen::Showing()->Close();
  w.Frames(2);
  EXPECT_FALSE(Prefs::HasKey(keys::WatchVideoUnlock(3, 0)));
  EXPECT_FALSE(Prefs::HasKey(keys::kFromWatchVideo));
}

}  // namespace
}  // namespace gw::test
