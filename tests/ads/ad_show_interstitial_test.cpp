/*
 * Checks the interstitial flow together with the flag that marks a recent ad request, adClicked.
 * FlowWorld builds the components by hand and has no panels, while PanelWorld loads them from a
 * scene with the announcing panel and the loading overlay. Both start the ad service last and wait
 * 1.6 s for its first loads. The flag, the splash switch and the time scale are static and outlive
 * a world, so the worlds and tests set them and put them back.
 */
#include "ads/ad_show_interstitial.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/custom_admob.h"
#include "ads/side_banner_ads.h"
#include "platform/services/ad_screen.h"
#include "platform/scene_loader.h"
#include "platform/services/ad_world.h"

namespace gw {
namespace {

struct FlowWorld : test::AdWorld {
  AdShowInterstitial* flow;
  explicit FlowWorld(AdSettings s = test::TestAdSettings()) : AdWorld(std::move(s)) {
    // Left over from an earlier test, a raised flag would make the checks below pass or fail for
    // the wrong reason.
    AdShowInterstitial::adClicked = false;
    AdShowInterstitial::splashIntersWork = false;
    GameObject* services = Create("Services");
    services->AddComponent<SideBannerAds>();
    flow = services->AddComponent<AdShowInterstitial>();
    AdService::Initialize(std::make_unique<CustomAdmob>());
    // Start-up takes 0.5 s and the slowest first load 1 s, so 1.6 s leaves the ads answered.
    Seconds(1.6);
  }
  ~FlowWorld() {
    AdShowInterstitial::adClicked = false;
    // Back to the value in force before the menu has opened, so the next test does not inherit
    // this world's choice.
    AdShowInterstitial::splashIntersWork = true;
  }
};

TEST(AdShowInterstitial, TheFlagKeepsOneExpiryTheLatestOfTheRequests) {
  FlowWorld w;
  AdService::ShowRewardedVideo([](bool, std::string) {});  // 35 s
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  w.Seconds(5);
  // Counted from the video request: this one is made at 5 s and would end at 15 s. The checks fall
  // at 25 s, where only the 35 s expiry can still hold the flag, and at 36 s, just after it.
  w.flow->ADClickStatus(10);  // would end at 15 s, before the video's 35 s
  w.Seconds(20);
  EXPECT_TRUE(AdShowInterstitial::adClicked) << "the shorter, later request does not cut the first one short";
  w.Seconds(11);
  EXPECT_FALSE(AdShowInterstitial::adClicked);
}

// Which show requests raise the flag: every rewarded one, and interstitials through the service's
// own choice of network.
TEST(AdShowInterstitial, TheFlagIsRaisedByEveryRewardedRequestAndByUnnamedInterstitials) {
  struct Case {
    const char* what;
    std::function<void()> request;
    bool raises;
  };
  const Case cases[] = {
      {"interstitial", [] { AdService::ShowInterstitial(); }, true},
      {"interstitial from AdMob by name", [] { AdService::ShowInterstitial("Admob", nullptr); }, false},
      {"rewarded", [] { AdService::ShowRewardedVideo([](bool, std::string) {}); }, true},
      {"rewarded from AdMob by name", [] { AdService::ShowRewardedVideo("Admob", [](bool) {}); }, true},
  };
  for (const Case& c : cases) {
    // A new world for each case lowers the flag again; with a shared one, the first request that
    // raises it would hide the result of the next.
    FlowWorld w;
    c.request();
    EXPECT_EQ(c.raises, AdShowInterstitial::adClicked) << c.what;
  }
}

TEST(AdShowInterstitial, ThePausedGameHoldsTheFlagAndItEndsTenSecondsOfPlayLater) {
  FlowWorld w;
  Time::timeScale = 0;
  w.flow->Show_Interstitial(true);
  w.Seconds(1);  // the announcing panel's 0.8 s run on real time
  ASSERT_NE(nullptr, AdScreen::Showing());
  // Far longer than the flag's ten seconds, so it would have dropped by now if it ran on real
  // time.
  w.Seconds(30);
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  Time::timeScale = 1;
  // Play time is now 9.5 s, and 10.5 s after the next step, so the two checks stand on either side
  // of the ten seconds.
  w.Seconds(9.5);
  EXPECT_TRUE(AdShowInterstitial::adClicked);
  w.Seconds(1);
  EXPECT_FALSE(AdShowInterstitial::adClicked);
}

TEST(AdShowInterstitial, OverlappingRequestsShowOneAdAndTheMediumRectangleGoesUpWithIt) {
  FlowWorld w;
  w.flow->Show_Interstitial(true);
  w.Seconds(0.3);
  // Comes 0.3 s into the first request's 0.8 s announcement, while no ad is on screen yet. The
  // flow has to remember that a show is already under way.
  w.flow->Show_Interstitial(true);
  w.Seconds(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-high")) << "one ad shown, no replacement loaded yet";
  w.Seconds(4);
  w.CloseAd();
  // Long enough for a wrongly queued second ad to appear, and for the rectangle's load to be
  // answered.
  w.Seconds(1.1);
  EXPECT_EQ(nullptr, AdScreen::Showing()) << "the second request did not put up a second ad";
  EXPECT_EQ(1, w.network().LoadsOf("mrec-high"));
  EXPECT_EQ(1u, w.network().VisibleBanners().size());
}

TEST(AdShowInterstitial, WithNoInterstitialReadyOnlyTheMediumRectangleShows) {
  AdSettings s = test::TestAdSettings();
  // Fill is switched off for each tier, since one tier left filling would serve the interstitial.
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
  // Held in a Ref because the component is destroyed within the next frame; the Ref then tests
  // false, where a plain pointer would dangle.
  Ref<AdShowInterstitial> second = w.Create("Later")->AddComponent<AdShowInterstitial>();
  w.Frames(1);
  EXPECT_EQ(w.flow, AdShowInterstitial::instance);
  EXPECT_FALSE(second) << "gone with its object";
}

// The services object as the scenes have it, with the interstitial flow's panels.
struct PanelWorld : test::AdWorld {
  AdShowInterstitial* flow = nullptr;
  PanelWorld() {
    AdShowInterstitial::adClicked = false;
    AdShowInterstitial::splashIntersWork = false;
    std::string error;
    EXPECT_TRUE(SceneLoader::Load(json::parse(R"({"objects": [{"name": "Services", "components": [
        {"type": "SideBannerAds"},
        {"type": "AdShowInterstitial", "adShowPanel": "/Services/AdPanels/AdShowPanel",
         "loadingPanelOpen": "/Services/AdPanels/LoadingPanelOpen"}],
        "children": [{"prefab": "ad_panels", "name": "AdPanels"}]}]})"),
                                  "services.json", &error))
        << error;
    // The loader created the component, so the test gets hold of it through the static instance.
    flow = AdShowInterstitial::instance;
    AdService::Initialize(std::make_unique<CustomAdmob>());
    Seconds(1.6);
  }
  ~PanelWorld() { AdShowInterstitial::splashIntersWork = true; }
  // Looks at the whole parent chain, so a panel under an inactive parent counts as hidden. A wrong
  // path also gives false, which is why the tests see a panel shown at some point and do not rely
  // on EXPECT_FALSE alone.
  static bool Shown(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
};

TEST(AdShowInterstitial, ThePanelAnnouncesTheAdForAMomentThenTheAdComes) {
  PanelWorld w;
  ASSERT_NE(nullptr, w.flow);
  Time::timeScale = 0;  // the pause: the panel runs on real time
  w.flow->Show_Interstitial(false);
  // The announcement lasts 0.8 s: at 0.4 s the panel is up without an ad, at 0.9 s they have
  // changed places.
  w.Seconds(0.4);
  EXPECT_TRUE(PanelWorld::Shown("/Services/AdPanels/AdShowPanel"));
  EXPECT_EQ(nullptr, AdScreen::Showing());
  w.Seconds(0.5);
  EXPECT_FALSE(PanelWorld::Shown("/Services/AdPanels/AdShowPanel"));
  EXPECT_NE(nullptr, AdScreen::Showing());
  // The scale is static, so a zero left here would stop game time in whatever test runs next.
  Time::timeScale = 1;
}

TEST(AdShowInterstitial, TheLoadingOverlayComesWithTheMediumRectangleAndTakesItAwayWhenItCloses) {
  PanelWorld w;
  w.flow->LoadingPanelWithSideBanner();
  w.Seconds(1.1);
  EXPECT_TRUE(PanelWorld::Shown("/Services/AdPanels/LoadingPanelOpen"));
  EXPECT_EQ(1u, w.network().VisibleBanners().size()) << "the medium rectangle beside it";
  // The overlay is still up at 1.1 s and gone at 1.4 s, so it has to close itself in between.
  w.Seconds(0.3);
  EXPECT_FALSE(PanelWorld::Shown("/Services/AdPanels/LoadingPanelOpen")) << "it closed itself";
  EXPECT_TRUE(w.network().VisibleBanners().empty());
  // A second round shows that closing left the overlay in a state from which it can start again.
  w.flow->LoadingPanelWithSideBanner();
  w.Frames(1);
  EXPECT_TRUE(PanelWorld::Shown("/Services/AdPanels/LoadingPanelOpen")) << "and runs again the next time";
  w.Seconds(1.3);
  EXPECT_FALSE(PanelWorld::Shown("/Services/AdPanels/LoadingPanelOpen"));
}

}  // namespace
}  // namespace gw
