#include "platform/services/ad_network.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_world.h"

namespace gw {
namespace {

using test::AdWorld;

// Both lists grow together, so errors[i] belongs to kinds[i]. The listener captures this, so a
// Recorder must not be moved or copied once it has been subscribed.
struct Recorder {
  std::vector<AdEventKind> kinds;
  std::vector<std::string> errors;
  AdNetwork::Listener listener() {
    return [this](const AdEvent& e) {
      kinds.push_back(e.kind);
      errors.push_back(e.error);
    };
  }
};

TEST(AdNetwork, ALoadAnswersAfterItsLatencyOnTheRealTimeClockNeverInsideTheCall) {
  AdWorld w;
  Recorder r;
  AdNetwork& n = w.network();
  AdNetwork::AdId ad = n.Create(AdFormat::Interstitial, "interstitial-high");
  n.Subscribe(ad, r.listener());
  n.Load(ad, {});
  EXPECT_TRUE(r.kinds.empty());
  w.Seconds(0.9);
  EXPECT_TRUE(r.kinds.empty()) << "the unit's latency is 1 s";
  EXPECT_FALSE(n.IsLoaded(ad));
  Time::timeScale = 0;  // a paused game does not hold the network up
  w.Seconds(0.2);
  // 0.9 s and 0.2 s make 1.1 s of real time, past the latency although game time stood still for
  // the last part. The scale is static and has to go back to 1 for whatever runs next.
  Time::timeScale = 1;
  EXPECT_EQ(std::vector<AdEventKind>{AdEventKind::Loaded}, r.kinds);
  EXPECT_TRUE(n.IsLoaded(ad));
}

// fileFill is the unit's own setting and fills the expected outcome; fillOverride wins over
// fileFill unless it is None.
struct FillCase {
  AdFillOverride fillOverride;
  bool fileFill;
  AdTier tier;
  bool fills;
};

class AdFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(AdFill, TheSettingsAndTheRunOverrideDecide) {
  FillCase c = GetParam();
  AdSettings s = test::TestAdSettings();
  s.fillOverride = c.fillOverride;
  // Profiles are indexed by format and then tier. Just the tier under test is changed, and it must
  // happen before the world is built, because AdWorld takes its settings by value.
  s.profiles[int(AdFormat::Rewarded)][int(c.tier)].fill = c.fileFill;
  AdWorld w(s);
  Recorder r;
  AdNetwork::AdId ad = w.network().Create(AdFormat::Rewarded, s.Unit(AdFormat::Rewarded, c.tier));
  w.network().Subscribe(ad, r.listener());
  w.network().Load(ad, {});
  w.Seconds(1.1);
  ASSERT_EQ(1u, r.kinds.size());
  EXPECT_EQ(c.fills ? AdEventKind::Loaded : AdEventKind::FailedToLoad, r.kinds[0]);
}

// Flaky disregards the unit's setting in both directions: High stays empty although its file says
// fill, while Medium and Low fill although theirs say not to.
INSTANTIATE_TEST_SUITE_P(Cases, AdFill,
                         ::testing::Values(FillCase{AdFillOverride::None, true, AdTier::High, true},
                                           FillCase{AdFillOverride::None, false, AdTier::Low, false},
                                           FillCase{AdFillOverride::Fill, false, AdTier::High, true},
                                           FillCase{AdFillOverride::Empty, true, AdTier::Low, false},
                                           FillCase{AdFillOverride::Flaky, true, AdTier::High, false},
                                           FillCase{AdFillOverride::Flaky, false, AdTier::Medium, true},
                                           FillCase{AdFillOverride::Flaky, false, AdTier::Low, true}));

TEST(AdNetwork, AnUnknownUnitFailsAndADestroyedAdHearsNothing) {
  AdWorld w;
  Recorder unknown, gone;
  AdNetwork& n = w.network();
  AdNetwork::AdId a = n.Create(AdFormat::Interstitial, "nobody's unit");
  AdNetwork::AdId b = n.Create(AdFormat::Interstitial, "interstitial-low");
  n.Subscribe(a, unknown.listener());
  n.Subscribe(b, gone.listener());
  n.Load(a, {});
  n.Load(b, {});
  // The load of b is still pending here. Its answer would be due at 1 s, so the 1.5 s wait shows
  // that it was dropped and not merely late.
  n.Destroy(b);
  w.Seconds(1.5);
  EXPECT_EQ(std::vector<AdEventKind>{AdEventKind::FailedToLoad}, unknown.kinds);
  EXPECT_NE(std::string::npos, unknown.errors[0].find("Invalid ad unit"));
  EXPECT_TRUE(gone.kinds.empty());
}

TEST(AdNetwork, AnAdKeptPastItsValidityFailsToShow) {
  AdSettings s = test::TestAdSettings();
  // Index 0 is the high tier. The load answers after about 1 s, so at 12 s the ad is about 11 s
  // old and past its 10 s. Loaded is still the first event; the age shows up at Show.
  s.profiles[int(AdFormat::Interstitial)][0].validFor = 10;
  AdWorld w(s);
  Recorder r;
  AdNetwork::AdId ad = w.network().Create(AdFormat::Interstitial, "interstitial-high");
  w.network().Subscribe(ad, r.listener());
  w.network().Load(ad, {});
  w.Seconds(12);
  w.network().Show(ad);
  w.Frames(1);
  EXPECT_EQ((std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::FailedToShow}), r.kinds);
  EXPECT_EQ(nullptr, AdScreen::Showing());
}

TEST(AdScreen, ARewardedVideoPaysOnlyWhenWatchedToTheEndAndClosesOnlyWhenAllowed) {
  AdWorld w;
  Recorder r;
  AdNetwork& n = w.network();
  AdNetwork::AdId ad = n.Create(AdFormat::Rewarded, "rewarded-high");
  n.Subscribe(ad, r.listener());
  n.Load(ad, {});
  w.Seconds(1.1);
  n.Show(ad);
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  // CloseAd gives the reason the click failed, or an empty text when it worked, so a non-empty
  // answer here means the ad could not be closed.
  EXPECT_NE("", w.CloseAd()) << "no close button in the first seconds";
  Input::TapKey("escape");
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing()) << "nor does Esc close it yet";
  // Rewarded screens are set to {15, 5}: from about 5 s the ad may be closed, and after 15 s it
  // has been watched to the end. These 5 s and the 10 s below pass both points.
  w.Seconds(5);
  EXPECT_TRUE(AdScreen::Showing()->closable());
  w.Seconds(10);
  EXPECT_EQ("", w.CloseAd());
  w.Frames(1);
  EXPECT_EQ(nullptr, AdScreen::Showing());
  EXPECT_EQ((std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Impression, AdEventKind::Paid,
                                      AdEventKind::RewardEarned, AdEventKind::Closed}),
            r.kinds);
  EXPECT_FALSE(n.IsLoaded(ad)) << "a shown ad is spent";
}

TEST(AdScreen, ClosedEarlyWithTheControllerBackButtonThereIsNoReward) {
  AdWorld w;
  Recorder r;
  AdNetwork& n = w.network();
  AdNetwork::AdId ad = n.Create(AdFormat::Rewarded, "rewarded-high");
  n.Subscribe(ad, r.listener());
  n.Load(ad, {});
  w.Seconds(1.1);
  n.Show(ad);
  // 6 s is past the 5 s after which the ad may close but short of the 15 s that earn the reward.
  // Paid arrives all the same, so RewardEarned is the event to grant a reward on.
  w.Seconds(6);
  Input::SetButton("Cancel", true);
  w.Frames(2);
  // Input is static, so the button must be let go or it would still be down in the next test.
  Input::SetButton("Cancel", false);
  EXPECT_EQ(nullptr, AdScreen::Showing());
  EXPECT_EQ((std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Impression, AdEventKind::Paid,
                                      AdEventKind::Closed}),
            r.kinds);
}

TEST(AdBannerPainter, ACardSlidesAlongItsEdgeClearOfTheControls) {
  AdWorld w;
  AdNetwork::BannerView v{1, AdSize::Banner, AdScreenPosition::TopRight, "banner-high", "x"};
  std::optional<ScreenRect> free = AdBannerPainter::Place(v, {});
  ASSERT_TRUE(free);
  EXPECT_FLOAT_EQ(1280 - free->w, free->x) << "at the top-right corner when nothing is there";
  // The button covers x from 1180 to 1260, so a card on the same edge has to end at 1180 or
  // before.
  ScreenRect pause{1180, 10, 80, 80};
  std::optional<ScreenRect> moved = AdBannerPainter::Place(v, {pause});
  ASSERT_TRUE(moved);
  EXPECT_LE(moved->x + moved->w, pause.x) << "left of the pause button";
  // The blocked strip spans the full 1280 width, so no slide along the top edge can clear it. The
  // card is not moved down instead: Place gives back an empty optional.
  EXPECT_FALSE(AdBannerPainter::Place(v, {ScreenRect{0, 0, 1280, 40}})) << "nowhere clear: not drawn";
}

}  // namespace
}  // namespace gw
