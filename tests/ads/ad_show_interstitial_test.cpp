#include "ads/ad_show_interstitial.h"

#include <gtest/gtest.h>

#include "ads/custom_admob.h"
#include "ads/side_banner_ads.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_world.h"

namespace gw {
namespace {

struct FlowWorld : test::AdWorld {
  AdShowInterstitial* flow;
  explicit FlowWorld(AdSettings s = test::TestAdSettings()) : AdWorld(std::move(s)) {
    AdShowInterstitial::adClicked = false;
    AdShowInterstitial::splashIntersWork = false;
    GameObject* services = Create("Services");
    services->AddComponent<SideBannerAds>();
    flow = services->AddComponent<AdShowInterstitial>();
    AdService::Initialize(std::make_unique<CustomAdmob>());
    Seconds(1.6);
  }
  ~FlowWorld() {
    AdShowInterstitial::adClicked = false;
    AdShowInterstitial::splashIntersWork = true;
  }
};

TEST(AdShowInterstitial, TheFlagKeepsOneExpiryTheLatestOfTheRequests) {
  FlowWorld w;
  AdService::ShowRewardedVideo([](bool, std::string) {});  // 35 s
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  w.Seconds(5);
  w.flow->ADClickStatus(10);  // would end at 15 s, before the video's 35 s
  w.Seconds(20);
  EXPECT_TRUE(AdShowInterstitial::adClicked) << "the shorter, later request does not cut the first one short";
  w.Seconds(11);
  EXPECT_FALSE(AdShowInterstitial::adClicked);
}

TEST(AdShowInterstitial, ThePausedGameHoldsTheFlagAndItEndsTenSecondsOfPlayLater) {
  FlowWorld w;
  Time::timeScale = 0;
  w.flow->Show_Interstitial(true);
  w.Seconds(1);  // the announcing panel's 0.8 s run on real time
  ASSERT_NE(nullptr, AdScreen::Showing());
  w.Seconds(30);
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  Time::timeScale = 1;
  w.Seconds(9.5);
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  w.Seconds(1);
  EXPECT_FALSE(AdShowInterstitial::adClicked);
}

TEST(AdShowInterstitial, OverlappingRequestsShowOneAdAndTheMediumRectangleGoesUpWithIt) {
  FlowWorld w;
  w.flow->Show_Interstitial(true);
  w.Seconds(0.3);
  w.flow->Show_Interstitial(true);
  w.Seconds(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-high")) << "one ad shown, no replacement loaded yet";
  w.Seconds(4);
  w.CloseAd();
  w.Seconds(1.1);
  EXPECT_EQ(nullptr, AdScreen::Showing()) << "the second request did not put up a second ad";
  EXPECT_EQ(1, w.network().LoadsOf("mrec-high"));
  EXPECT_EQ(1u, w.network().VisibleBanners().size());
}

TEST(AdShowInterstitial, WithNoInterstitialReadyOnlyTheMediumRectangleShows) {
  AdSettings s = test::TestAdSettings();
  for (int t = 0; t < kAdTiers; ++t) s.profiles[int(AdFormat::Interstitial)][t].fill = false;
  FlowWorld w(s);
  w.flow->Show_Interstitial(false);
  w.Seconds(2);
  EXPECT_EQ(nullptr, AdScreen::Showing());
  EXPECT_TRUE(w.network().VisibleBanners().empty()) << "without mrec nothing visible";
  w.flow->Show_Interstitial(true);
  w.Seconds(1.1);
  EXPECT_EQ(1u, w.network().VisibleBanners().size());
}

TEST(AdShowInterstitial, ALaterCopyRemovesItself) {
  FlowWorld w;
  Ref<AdShowInterstitial> second = w.Create("Later")->AddComponent<AdShowInterstitial>();
  w.Frames(1);
  EXPECT_EQ(w.flow, AdShowInterstitial::instance);
  EXPECT_FALSE(second) << "gone with its object";
}

}  // namespace
}  // namespace gw
