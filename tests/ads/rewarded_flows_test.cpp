// The play scene's rewarded videos over the ad network stand-in: what the player gets for a
// video watched to the end, for one closed early, and when the network has nothing to show.
#include <gtest/gtest.h>

#include "ads/ad_show_interstitial.h"
#include "ads/app_open_ads.h"
#include "ads/custom_admob.h"
#include "level/gameplay_fixture.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_world.h"
#include "platform/ui/toast.h"

namespace gw {
namespace {

class RewardedFlows : public test::GameplayTest {
 protected:
  // The gameplay world has no ad network of its own, so it is added to the engine here, before the
  // adapter that needs it is started. Tests call this before Play, so the level already finds the
  // ads running.
  void StartAds(AdFillOverride fill) {
    AdSettings s = test::TestAdSettings();
    s.fillOverride = fill;
    w.engine.AddSubsystem(std::make_unique<AdSubsystem>(s));
    AdService::Initialize(std::make_unique<CustomAdmob>());
    // The toast is static; a message left by an earlier test would otherwise be read as this
    // one's.
    Toast::Hide();
  }
  // Sits through the whole video, then closes it.
  void Watch() {
    // The video opens with the next frame. A failed ASSERT leaves only this helper, so the calling
    // test goes on with its own checks.
    w.Frames(1);
    ASSERT_NE(nullptr, AdScreen::Showing());
    w.Seconds(15.1);
    AdScreen::Showing()->Close();
    // Gives the answer time to travel from the closed ad to the game before the caller reads the
    // cash.
    w.Frames(2);
  }
};

TEST_F(RewardedFlows, DoubleCashForAVideoPaysAThousandInAll) {
  StartAds(AdFillOverride::Fill);
  GameMangere& gm = Play(1);
  Win(gm);
  w.Seconds(2);
  // Winning pays 500 on its own, and the video adds the same again: 500 + 500 = 1000, not 1000 on
  // top.
  ASSERT_EQ(500, Prefs::GetInt(keys::kGameCash));
  gm.RewardedDoubleCash();
  Watch();
  EXPECT_EQ(1000, Prefs::GetInt(keys::kGameCash));
  EXPECT_EQ("1000", TextAt("/HUD/FailCompletePanel/Cash"));
  EXPECT_FALSE(Obj("/HUD/FailCompletePanel/Rewarded")->activeSelf());
}

TEST_F(RewardedFlows, AVideoClosedBeforeItsEndPaysNothing) {
  StartAds(AdFillOverride::Fill);
  GameMangere& gm = Play(1);
  Win(gm);
  w.Seconds(2);
  gm.RewardedDoubleCash();
  w.Seconds(6);
  AdScreen::Showing()->Close();
  // Waits out any late reward, so unchanged cash means the video was refused and not merely still
  // undecided.
  w.Seconds(1);
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
  EXPECT_TRUE(Obj("/HUD/FailCompletePanel/Rewarded")->activeSelf()) << "the player may try again";
}

TEST_F(RewardedFlows, WithAnEmptyNetworkTheToastSaysSoForThreeAndAHalfSecondsAndNothingChanges) {
  StartAds(AdFillOverride::Empty);
  GameMangere& gm = Play(1);
  Win(gm);
  w.Seconds(2);
  gm.RewardedDoubleCash();
  EXPECT_EQ(" Connection Error ", Toast::Current());
  EXPECT_EQ(nullptr, AdScreen::Showing());
  // Steps to 3.4 s and then to 3.6 s, on either side of the toast's three and a half seconds.
  w.engine.StepSeconds(3.4);
  EXPECT_EQ(" Connection Error ", Toast::Current());
  w.engine.StepSeconds(0.2);
  EXPECT_EQ("", Toast::Current());
  EXPECT_EQ(500, Prefs::GetInt(keys::kGameCash));
}

TEST_F(RewardedFlows, AVideoThatClosesAfterTheSceneHasGoneRewardsNobody) {
  StartAds(AdFillOverride::Fill);
  GameMangere& gm = Play(1);
  w.Seconds(2);
  gm.RewardedDoubleCash();
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  // Destroys the controller while its video is still on screen. The reference gm is dangling from
  // here on and must not be used again.
  w.engine.DestroyImmediate(GameObject::Find("/GameController"));
  w.Seconds(15.1);
  AdScreen::Showing()->Close();
  w.Frames(2);
  // The level was not won here, so the cash starts at 0 and any payment would show.
  EXPECT_EQ(0, Prefs::GetInt(keys::kGameCash)) << "the late answer finds no controller and pays nothing";
}

TEST_F(RewardedFlows, TheAppOpenAdShowsWhenThePlayerComesBackButNotRightAfterAnotherAd) {
  StartAds(AdFillOverride::Fill);
  AdShowInterstitial::adClicked = false;
  GameObject* services = w.Create("Services");
  AppOpenAds* appOpen = services->AddComponent<AppOpenAds>();
  auto* flow = services->AddComponent<AdShowInterstitial>();
  GameMangere& gm = Play(1);
  w.Seconds(2.1);  // loaded a second after start, with the unit's latency
  ASSERT_TRUE(appOpen->IsOpenAppAdAvailable());
  // Raises the flag that an ad shown moments ago would have raised; the return from the pause has
  // to respect it although an app-open ad is ready.
  flow->ADClickStatus(10);
  w.engine.SendApplicationPause(true);
  w.engine.SendApplicationPause(false);
  w.Frames(1);
  EXPECT_EQ(nullptr, AdScreen::Showing()) << "just back from another ad";
  w.Seconds(10.1);
  EXPECT_FALSE(AdShowInterstitial::adClicked);
  // Calls the controller's handler directly, since the flag has run out and this return must bring
  // the ad up.
  gm.OnApplicationPause(false);
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  EXPECT_TRUE(appOpen->isShowingAd);
  w.Seconds(1.1);
  AdScreen::Showing()->Close();
  // Covers both the end of the show and the load of the next ad, which starts after the close.
  w.Seconds(1.2);
  EXPECT_FALSE(appOpen->isShowingAd);
  EXPECT_TRUE(appOpen->IsOpenAppAdAvailable()) << "a new one is loaded after the close";
}

}  // namespace
}  // namespace gw
