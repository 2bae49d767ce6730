/*
 * Follows the app-open ad component through loading, retrying, expiry and showing, with time
 * stepped by hand. The component loads about a second after it starts and needs up to another
 * second for the answer, which is why the tests first wait 2.1 s. Load counts are read for the
 * unit the component really uses, and that depends on its isTest switch. The last test reads the
 * log to check the order of the events.
 */
#include "ads/app_open_ads.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log_capture.h"
#include "platform/services/ad_world.h"

namespace gw {
namespace {

TEST(AppOpenAds, AFailedLoadIsRetriedWithAGrowingWait) {
  AdSettings s = test::TestAdSettings();
  // With nothing ever filled, each load ends in a failure and the count shows only the retry
  // timing.
  s.fillOverride = AdFillOverride::Empty;
  test::AdWorld w(s);
  AppOpenAds* ads = w.Create("Services")->AddComponent<AppOpenAds>();
  std::string unit = ads->isTest ? s.testAppOpenUnit : s.Unit(AdFormat::AppOpen, AdTier::High);
  w.Seconds(2.1);
  EXPECT_EQ(1, w.network().LoadsOf(unit)) << "loaded a second after start";
  w.Seconds(AppOpenAds::kRetryFirst);
  EXPECT_EQ(2, w.network().LoadsOf(unit));
  // One first-wait and a second more brings no load, as the second wait is twice as long. Another
  // first-wait takes the total past the doubled wait, and the third load goes out.
  w.Seconds(AppOpenAds::kRetryFirst + 1);
  EXPECT_EQ(2, w.network().LoadsOf(unit)) << "the second wait is twice the first";
  w.Seconds(AppOpenAds::kRetryFirst);
  EXPECT_EQ(3, w.network().LoadsOf(unit));
  EXPECT_FALSE(ads->IsOpenAppAdAvailable());
}

TEST(AppOpenAds, ALoadedAdPastItsValidityIsLoadedAnew) {
  AdSettings s = test::TestAdSettings();
  s.profiles[int(AdFormat::AppOpen)][int(AdTier::High)].validFor = 60;
  test::AdWorld w(s);
  AppOpenAds* ads = w.Create("Services")->AddComponent<AppOpenAds>();
  std::string unit = ads->isTest ? s.testAppOpenUnit : s.Unit(AdFormat::AppOpen, AdTier::High);
  w.Seconds(2.1);
  ASSERT_TRUE(ads->IsOpenAppAdAvailable());
  // The validity runs from the ad's arrival at about 2 s, so it ends near 62 s. The clock stands
  // at 61.6 s here and at 62.6 s after the next step.
  w.Seconds(59.5);
  EXPECT_EQ(1, w.network().LoadsOf(unit));
  w.Seconds(1);
  EXPECT_EQ(2, w.network().LoadsOf(unit)) << "asked for again when it ran out";
  w.Seconds(1.1);
  EXPECT_TRUE(ads->IsOpenAppAdAvailable());
}

TEST(AppOpenAds, ALaterCopyRemovesItselfAndTheServiceReachesTheFirst) {
  test::AdWorld w;
  AppOpenAds* first = w.Create("Services")->AddComponent<AppOpenAds>();
  Ref<AppOpenAds> second = w.Create("Again")->AddComponent<AppOpenAds>();
  w.Seconds(2.1);
  EXPECT_EQ(first, AppOpenAds::instance);
  EXPECT_FALSE(second) << "gone with its object";
  EXPECT_TRUE(AdService::IsAppOpenAdAvailable());
  // Goes through the service and not the component, so the flag on the first copy proves which one
  // was reached.
  AdService::ShowAppOpenAd();
  w.Frames(1);
  EXPECT_TRUE(first->isShowingAd);
}

// The lines the app-open ad writes for its events, in the order the network reports them.
TEST(AppOpenAds, ReportsEachEventOfAShowIncludingWhatItEarned) {
  AdSettings s = test::TestAdSettings();
  s.paidCurrency = "EUR";
  // A currency and an amount set by the test, so the paid line must take them from the event.
  s.paidMicros[int(AdFormat::AppOpen)] = 3100;
  test::LogCapture log;
  test::AdWorld w(s);
  AppOpenAds* ads = w.Create("Services")->AddComponent<AppOpenAds>();
  w.Seconds(2.1);
  ads->ShowOpenAppAdIfAvailable();
  w.Seconds(1.1);
  w.CloseAd();
  const std::vector<std::string> expected = {"info Displayed app open ad", "info Recorded ad impression",
                                             "info Received paid event. (currency: EUR, value: 3100",
                                             "info Closed app open ad"};
  std::vector<std::string> seen;
  for (std::string l : log.Lines()) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // Other log lines are dropped but order and repeats are kept, so an event reported twice or
    // out of turn makes the comparison fail.
    if (std::find(expected.begin(), expected.end(), l) != expected.end()) seen.push_back(l);
  }
  EXPECT_EQ(expected, seen);
}

}  // namespace
}  // namespace gw
