/*
 * Exercises the AdMob adapter behind AdService: which tiers load, which one serves a show, and
 * what is loaded again after a failure, a close, an expiry or a change of consent. AdmobWorld
 * starts the service and keeps a typed pointer to the adapter, so tests can read its fields as
 * well as call the service. Results are mostly judged by how often each ad unit was requested.
 * Time is stepped by hand, and Settle has to run before a test relies on loaded ads.
 */
#include "ads/custom_admob.h"

#include <gtest/gtest.h>

#include "ads/ad_show_interstitial.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_world.h"
#include "platform/log_capture.h"

namespace gw {
namespace {

struct AdmobWorld : test::AdWorld {
  CustomAdmob* admob = nullptr;
  explicit AdmobWorld(AdSettings s = test::TestAdSettings()) : AdWorld(std::move(s)) {
    // Must be set before the service starts loading: while it is true, interstitials are requested
    // from the splash units and not from the ones these tests count.
    AdShowInterstitial::splashIntersWork = false;
    AdService::Initialize(std::make_unique<CustomAdmob>());
    // The service owns the adapter. The cast only recovers the concrete type, so the tests can
    // read its retry count, tier flags and ad ids.
    admob = dynamic_cast<CustomAdmob*>(AdService::adapter());
  }
  ~AdmobWorld() { AdShowInterstitial::splashIntersWork = true; }
  // Start-up (0.5 s) and the slowest first load (1 s).
  void Settle() { Seconds(1.6); }
  int InterstitialLoads() {
    return network().LoadsOf("interstitial-high") + network().LoadsOf("interstitial-medium") + network().LoadsOf("interstitial-low");
  }
};

TEST(CustomAdmob, StartsWithEveryTierLoadingAndRequestsCarryTheConsentExtras) {
  AdmobWorld w;
  // Read before any time has passed, which proves that Initialize alone sends no request.
  EXPECT_EQ(0, w.network().LoadsOf("rewarded-high")) << "nothing before the network has started";
  w.Settle();
  for (const char* unit : {"rewarded-high", "rewarded-medium", "rewarded-low", "interstitial-high", "interstitial-medium", "interstitial-low"})
    EXPECT_EQ(1, w.network().LoadsOf(unit)) << unit;
  const AdRequest* r = w.network().LastRequestOf("interstitial-high");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ("1", r->extras.at("npa")) << "not asked yet counts as a refusal";
  EXPECT_EQ("1", r->extras.at("rdp"));
  EXPECT_EQ("false", r->extras.at("is_designed_for_families"));
  AdService::UpdateConsent(ConsentAnswer::Accepted, ConsentAnswer::Accepted);
  // No time is stepped after the consent call, so the new requests must go out within it.
  EXPECT_EQ(2, w.network().LoadsOf("interstitial-high")) << "loaded ads are asked for again with the answer";
  EXPECT_EQ("0", w.network().LastRequestOf("interstitial-high")->extras.at("npa"));
  EXPECT_EQ("0", w.network().LastRequestOf("rewarded-low")->extras.at("rdp"));
}

TEST(CustomAdmob, BeforeTheMenuHasOpenedInterstitialsComeFromTheSplashUnits) {
  test::AdWorld w;
  AdShowInterstitial::splashIntersWork = true;
  AdService::Initialize(std::make_unique<CustomAdmob>());
  w.Seconds(1.6);
  EXPECT_EQ(1, w.network().LoadsOf("splash-high"));
  EXPECT_EQ(0, w.network().LoadsOf("interstitial-high"));
  // The splash ad is already loaded and stays the one to be shown. The switch only decides which
  // unit the replacement is requested from after the close.
  AdShowInterstitial::splashIntersWork = false;
  AdService::ShowInterstitial();
  w.Seconds(3.1);
  w.CloseAd();
  w.Seconds(1.1);
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-high")) << "the replacement comes from the regular unit";
  // This test uses the plain AdWorld, so no AdmobWorld destructor puts the switch back.
  AdShowInterstitial::splashIntersWork = true;
}

TEST(CustomAdmob, AFailedHighTierLeavesTheMediumToServeAndClosingReloadsOnlyTheShownTier) {
  AdSettings s = test::TestAdSettings();
  // Index 0 is the high tier, 1 the medium and 2 the low, in the order of AdTier.
  s.profiles[int(AdFormat::Interstitial)][0].fill = false;
  AdmobWorld w(s);
  w.Settle();
  EXPECT_TRUE(w.admob->highFail);
  ASSERT_TRUE(AdService::IsInterstitialAvailable());
  std::string closedBy;
  AdService::ShowInterstitial([&](std::string advertiser) { closedBy = advertiser; });
  w.Frames(1);
  ASSERT_NE(nullptr, AdScreen::Showing());
  EXPECT_EQ("interstitial-medium", w.network().UnitOf(w.network().showing()));
  // If the reload started at the show and not at the close, this count would already be 2.
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-medium")) << "nothing reloads while the ad is on screen";
  w.Seconds(3.1);
  w.CloseAd();
  w.Frames(1);
  EXPECT_EQ("Admob", closedBy);
  EXPECT_EQ(2, w.network().LoadsOf("interstitial-medium"));
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-low")) << "the low tier's loaded ad is kept";
  // The low ad must still be the loaded one from the start, ready if medium has nothing next time.
  EXPECT_TRUE(w.network().IsLoaded(w.admob->interstitialL));
}

TEST(CustomAdmob, AFailedTierRetriesItselfAfter30sAtMostTenTimesInARowThenOnTheFocus) {
  AdSettings s = test::TestAdSettings();
  s.fillOverride = AdFillOverride::Empty;
  AdmobWorld w(s);
  w.Settle();
  // The count rises with each failure whatever the tier, so the three failed first loads already
  // use up three of the ten.
  EXPECT_EQ(3, w.admob->currentRetryInterstitial) << "one count shared by the three tiers";
  w.Seconds(29);
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-low"));
  // The failure came up to 1.5 s after the start, so its retry is due by 31.5 s; this step moves
  // the clock from 30.6 s to 32.1 s.
  w.Seconds(1.5);
  EXPECT_EQ(2, w.network().LoadsOf("interstitial-low")) << "the low tier retries itself";
  // Each round adds three loads: 3, 6, 9, 12. The tenth failure falls in the fourth round and
  // earns the last retry, the thirteenth load. At about 31 s a round, 200 s is ample for that.
  w.Seconds(200);
  EXPECT_EQ(10, w.admob->currentRetryInterstitial);
  EXPECT_EQ(13, w.InterstitialLoads()) << "three first loads and ten retries";
  w.Seconds(120);
  EXPECT_EQ(13, w.InterstitialLoads()) << "no more retries";
  // A return of the focus lifts the limit: one load for each of the three tiers goes out at once,
  // 13 + 3 = 16.
  w.engine.SendApplicationFocus(true);
  EXPECT_EQ(16, w.InterstitialLoads()) << "the focus coming back starts every tier again";
}

TEST(CustomAdmob, ARewardedVideoWatchedToTheEndCompletesAndOneClosedEarlyDoesNot) {
  AdmobWorld w;
  w.Settle();
  std::vector<bool> results;
  auto record = [&](bool completed, std::string) { results.push_back(completed); };
  AdService::ShowRewardedVideo(record);
  // The reward comes at 15 s of viewing, so the first video is closed just after it and the second
  // one, at 6 s, well before.
  w.Seconds(15.2);
  w.CloseAd();
  EXPECT_EQ(std::vector<bool>{true}, results) << "the reward came before the close: no wait";
  AdService::ShowRewardedVideo(record);
  w.Seconds(6);
  w.CloseAd();
  // With no reward seen, the answer may come a little after the close, in case the reward is still
  // on its way; the first video needed no such step.
  w.Seconds(1);
  EXPECT_EQ((std::vector<bool>{true, false}), results);
}

TEST(CustomAdmob, AShowWithNothingLoadedAnswersNotCompletedAtOnce) {
  AdSettings s = test::TestAdSettings();
  s.fillOverride = AdFillOverride::Empty;
  AdmobWorld w(s);
  w.Settle();
  std::vector<bool> results;
  EXPECT_FALSE(AdService::IsRewardedVideoAvailable());
  AdService::ShowRewardedVideo([&](bool completed, std::string) { results.push_back(completed); });
  // Checked without stepping a frame: the callback has to run inside the show call, so a caller is
  // not left waiting for a video that will never open.
  EXPECT_EQ(std::vector<bool>{false}, results);
}

TEST(CustomAdmob, AvailabilityAndShowAgreeOnTheTierAfterHighAndMediumFail) {
  AdSettings s = test::TestAdSettings();
  s.fillOverride = AdFillOverride::Flaky;
  // Medium is made to fill, so it is the tier expected here. Availability and show must both pass
  // over the high tier; if they chose differently, a button could be offered with no video behind
  // it.
  s.profiles[int(AdFormat::Rewarded)][1].fill = true;
  AdmobWorld w(s);
  w.Settle();
  ASSERT_TRUE(AdService::IsRewardedVideoAvailable());
  AdService::ShowRewardedVideo([](bool, std::string) {});
  w.Frames(1);
  EXPECT_EQ("rewarded-medium", w.network().UnitOf(w.network().showing())) << "flaky: the lower tiers serve";
}

TEST(CustomAdmob, ARewardedCloseReloadsOnlyTheTierThatWasShown) {
  AdmobWorld w;
  w.Settle();
  AdService::ShowRewardedVideo([](bool, std::string) {});
  w.Seconds(15.2);
  w.CloseAd();
  // Leaves time for the reload that follows the close, and for a wrong reload of another tier to
  // show up in the counts.
  w.Seconds(0.6);
  EXPECT_EQ(2, w.network().LoadsOf("rewarded-high"));
  EXPECT_EQ(1, w.network().LoadsOf("rewarded-medium")) << "the other tiers keep their loaded ads";
  EXPECT_EQ(1, w.network().LoadsOf("rewarded-low"));
  EXPECT_TRUE(w.network().IsLoaded(w.admob->rewardedVideoMed));
}

// A failed rewarded tier is asked again 30 s later, and no other tier with it.
class RewardedRetry : public ::testing::TestWithParam<AdTier> {};

TEST_P(RewardedRetry, TheFailedTierRetriesItself) {
  AdSettings s = test::TestAdSettings();
  s.profiles[int(AdFormat::Rewarded)][int(GetParam())].fill = false;
  AdmobWorld w(s);
  w.Settle();
  // The clock reaches 32.1 s: past the first retry, due by 31.5 s, but well before a second one,
  // so exactly two loads are expected.
  w.Seconds(30.5);
  // Indexed by the tier's number, so the order must match AdTier.
  const char* units[] = {"rewarded-high", "rewarded-medium", "rewarded-low"};
  for (AdTier t : {AdTier::High, AdTier::Medium, AdTier::Low})
    EXPECT_EQ(t == GetParam() ? 2 : 1, w.network().LoadsOf(units[int(t)])) << units[int(t)];
}

// The last argument names each case after its tier. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Tiers, RewardedRetry, ::testing::Values(AdTier::High, AdTier::Medium, AdTier::Low),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST(CustomAdmob, TheServiceStartsOncePerRun) {
  AdmobWorld w;
  AdNetworkAdapter* first = AdService::adapter();
  // The second adapter is handed over but not taken: the pointer stays the same and no second set
  // of loads goes out.
  AdService::Initialize(std::make_unique<CustomAdmob>());  // the scene that starts it, entered again
  w.Settle();
  EXPECT_EQ(first, AdService::adapter());
  EXPECT_EQ(1, w.network().LoadsOf("rewarded-high"));
}

TEST(CustomAdmob, ALoadedAdPastItsValidityIsLoadedAnew) {
  AdSettings s = test::TestAdSettings();
  s.profiles[int(AdFormat::Interstitial)][2].validFor = 60;
  AdmobWorld w(s);
  w.Settle();
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-low"));
  // The low ad arrived by 1.5 s and runs out 60 s later, so at 61.6 s it has just been asked for
  // again; the high tier keeps its own, longer validity.
  w.Seconds(60);
  EXPECT_EQ(2, w.network().LoadsOf("interstitial-low"));
  EXPECT_EQ(1, w.network().LoadsOf("interstitial-high"));
}

TEST(CustomAdmob, WritesItsLogLinesAndTheOverlayWhenDebugIsOn) {
  AdSettings s = test::TestAdSettings();
  s.debug = true;
  s.profiles[int(AdFormat::Interstitial)][1].fill = false;
  test::LogCapture log;
  AdmobWorld w(s);
  w.Settle();
  // Compares whole lines, with the level in front and the line ending cut off, so a message that
  // merely contains the text does not count.
  auto has = [&](const std::string& line) {
    for (std::string l : log.Lines()) {
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      if (l == "info " + line) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Admob Start Initialization"));
  EXPECT_TRUE(has("inter ad loading from id: interstitial-high"));
  EXPECT_TRUE(has("Load error string Med: Code: 3, Message: No fill."));
  EXPECT_TRUE(has("Admob RETRY 1"));
  const auto& lines = DebugOverlay::Lines();
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Admob Interstitial Failed To Load "));
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Admob Rewarded Video Loaded"));
}

TEST(CustomAdmob, HidingTheServiceBannerDropsItsViewAndTheNextShowLoadsANewOne) {
  AdmobWorld w;
  w.Settle();
  AdService::ShowBanner(BannerPosition::TopRight, BannerType::Standard);
  w.Seconds(1.1);
  ASSERT_EQ(1u, w.network().VisibleBanners().size());
  // The id is kept because hiding must destroy this very view; a view that was only hidden would
  // still exist in the network.
  AdNetwork::AdId first = w.admob->banner.bannerAdView;
  AdService::HideBanner();
  EXPECT_FALSE(AdService::IsBannerAvailable());
  EXPECT_FALSE(w.network().Exists(first));
  AdService::HideBanner();  // nothing left to destroy twice
  AdService::ShowBanner(BannerPosition::TopRight, BannerType::Standard);
  w.Seconds(1.1);
  // The second load follows from the destroyed view: there is nothing left to bring back, so a new
  // show has to request one.
  EXPECT_EQ(2, w.network().LoadsOf("banner-high"));
  EXPECT_EQ(1u, w.network().VisibleBanners().size());
}

TEST(CustomAdmob, WithDebugOnTheLinesShowOnScreen) {
  AdSettings s = test::TestAdSettings();
  s.debug = true;
  AdmobWorld w(s);
  w.Settle();
  // The overlay object is found by its path in the scene; nothing in this test creates it, so
  // turning debug on must have done so.
  GameObject* log = GameObject::Find("/AdDebugLog/Lines");
  ASSERT_NE(nullptr, log);
  EXPECT_TRUE(log->GetComponent<DebugOverlay>()->show);
}

}  // namespace
}  // namespace gw
