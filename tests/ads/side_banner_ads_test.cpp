/*
 * Checks the medium rectangle placer: a single view that is loaded on request, hidden and shown
 * again, and three tiers it falls back through. One request tries one tier, so a test makes
 * several requests, each followed by 1.1 s for the load to be answered. Load counts show whether a
 * request reused the view, moved on to the next tier or was held back. The last test checks where
 * the painter puts the card.
 */
#include "ads/side_banner_ads.h"

#include <gtest/gtest.h>

#include "platform/services/ad_world.h"

namespace gw {
namespace {

struct MrecWorld : test::AdWorld {
  SideBannerAds* placer;
  explicit MrecWorld(AdSettings s = test::TestAdSettings()) : AdWorld(std::move(s)) {
    placer = Create("Services")->AddComponent<SideBannerAds>();
  }
  bool OnScreen() {
    // Counts only banners of this size, so another banner on screen cannot stand in for the
    // rectangle.
    for (auto& v : network().VisibleBanners())
      if (v.size == AdSize::MediumRectangle) return true;
    return false;
  }
};

TEST(SideBannerAds, ASecondRequestBeforeTheLoadEndsUsesTheSameViewAndHearsFromItsLoad) {
  MrecWorld w;
  std::vector<bool> answers;
  auto record = [&](bool shown, BannerPosition, BannerType) { answers.push_back(shown); };
  w.placer->ShowBanner(BannerPosition::BottomLeft, BannerType::Standard, record);
  // Replaces the callback of the request still waiting and starts no load. The first caller gets
  // its false at once and the second its true when the shared load ends, so each hears exactly one
  // answer.
  w.placer->ShowBanner(BannerPosition::BottomLeft, BannerType::Standard, record);
  EXPECT_EQ(std::vector<bool>{false}, answers) << "the replaced request hears 'not shown'";
  EXPECT_EQ(1, w.network().LoadsOf("mrec-high"));
  w.Frames(1);
  EXPECT_EQ(1u, answers.size()) << "nothing on screen yet: no answer";
  w.Seconds(1.1);
  EXPECT_EQ((std::vector<bool>{false, true}), answers);
  EXPECT_TRUE(w.OnScreen());
}

TEST(SideBannerAds, AHideWhileTheLoadIsPendingHoldsWhenTheViewArrives) {
  MrecWorld w;
  w.placer->ShowBannerMRECT();
  // The view does not exist on screen yet, so the wish to hide has to be remembered until the load
  // ends.
  w.placer->HideBannerMRECT();
  w.Seconds(1.1);
  EXPECT_TRUE(w.network().IsLoaded(w.placer->bannerAdView()));
  EXPECT_FALSE(w.OnScreen());
  w.placer->ShowBannerMRECT();
  EXPECT_TRUE(w.OnScreen()) << "the loaded view is shown again without a new load";
  EXPECT_EQ(1, w.network().LoadsOf("mrec-high"));
}

TEST(SideBannerAds, TiersFallBackInOrderAndAFailedTierIsTriedAgainAfterARest) {
  AdSettings s = test::TestAdSettings();
  // High and medium stay empty, so three requests are needed: the first fails on high, the second
  // on medium and the third is served by low.
  s.profiles[int(AdFormat::MediumRectangle)][0].fill = false;
  s.profiles[int(AdFormat::MediumRectangle)][1].fill = false;
  MrecWorld w(s);
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  EXPECT_TRUE(w.placer->tiers().highFail);
  EXPECT_EQ(0u, w.network().VisibleBanners().size());
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  EXPECT_EQ(1, w.network().LoadsOf("mrec-medium"));
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  EXPECT_EQ(1, w.network().LoadsOf("mrec-low"));
  EXPECT_TRUE(w.OnScreen()) << "the all tier serves";
  w.Seconds(TieredBanner::kTierRest);
  // Changes the running network's settings, so high can fill once its rest is over. Only a fresh
  // try at high can show this, because the low view is already serving.
  w.settings().profiles[int(AdFormat::MediumRectangle)][0].fill = true;
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  EXPECT_EQ(2, w.network().LoadsOf("mrec-high")) << "a failure at start does not sink the run to the all tier";
  EXPECT_FALSE(w.placer->tiers().highFail);
  EXPECT_EQ("mrec-high", w.network().UnitOf(w.placer->bannerAdView()));
}

TEST(SideBannerAds, AFailingAllTierBacksOffInsteadOfReloadingOnEveryRequest) {
  AdSettings s = test::TestAdSettings();
  s.fillOverride = AdFillOverride::Empty;
  MrecWorld w(s);
  // The three rounds use up high, medium and low in turn, and the failure of low starts the
  // back-off.
  for (int i = 0; i < 3; ++i) {
    w.placer->ShowBannerMRECT();
    w.Seconds(1.1);
  }
  EXPECT_EQ(1, w.network().LoadsOf("mrec-low"));
  for (int i = 0; i < 5; ++i) w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  EXPECT_EQ(1, w.network().LoadsOf("mrec-low")) << "within the back-off";
  w.Seconds(TieredBanner::kLowBackOffFirst);
  w.placer->ShowBannerMRECT();
  // Read straight after the request: the load is counted when it is asked for, before its answer.
  EXPECT_EQ(2, w.network().LoadsOf("mrec-low"));
}

TEST(SideBannerAds, ALaterCopyRemovesItselfAndTheFirstKeepsItsView) {
  MrecWorld w;
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  Ref<SideBannerAds> second = w.Create("Services2")->AddComponent<SideBannerAds>();
  w.Frames(1);
  EXPECT_EQ(w.placer, SideBannerAds::Instance);
  EXPECT_FALSE(second) << "gone with its object";
  EXPECT_TRUE(w.OnScreen());
}

TEST(SideBannerAds, TheCardIsNeverDrawnOverAButton) {
  MrecWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Left", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [20, 20], "sizeDelta": [160, 160]}, {"type": "Image"}, {"type": "Button"}]}]}]})"));
  w.placer->ShowBannerMRECT();
  w.Seconds(1.1);
  auto views = w.network().VisibleBanners();
  ASSERT_EQ(1u, views.size());
  // Placement is worked out from the controls now on the canvas. The button starts at x 20 and is
  // 160 wide, so its right edge is at 180 and the card may begin no further left.
  std::optional<ScreenRect> r = AdBannerPainter::Place(views[0], AdBannerPainter::ControlRects());
  ASSERT_TRUE(r);
  EXPECT_GE(r->x, 180.0f) << "slid right of the button in the corner";
  EXPECT_FLOAT_EQ(720.0f, r->y + r->h) << "still on the bottom edge";
  EXPECT_FALSE(w.Paint().empty());
}

}  // namespace
}  // namespace gw
