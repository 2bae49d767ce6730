#include "ads/app_open_ads.h"

#include <gtest/gtest.h>

#include "platform/services/ad_world.h"

namespace gw {
namespace {

TEST(AppOpenAds, AFailedLoadIsRetriedWithAGrowingWait) {
  AdSettings s = test::TestAdSettings();
  s.fillOverride = AdFillOverride::Empty;
  test::AdWorld w(s);
  AppOpenAds* ads = w.Create("Services")->AddComponent<AppOpenAds>();
  std::string unit = ads->isTest ? s.testAppOpenUnit : s.Unit(AdFormat::AppOpen, AdTier::High);
  w.Seconds(2.1);
  EXPECT_EQ(1, w.network().LoadsOf(unit)) << "loaded a second after start";
  w.Seconds(AppOpenAds::kRetryFirst);
  EXPECT_EQ(2, w.network().LoadsOf(unit));
  w.Seconds(AppOpenAds::kRetryFirst + 1);
  EXPECT_EQ(2, w.network().LoadsOf(unit)) << "the second wait is twice the first";
  w.Seconds(AppOpenAds::kRetryFirst);
  EXPECT_EQ(3, w.network().LoadsOf(unit));
  EXPECT_FALSE(ads->IsOpenAppAdAvailable());
}

TEST(AppOpenAds, ALaterCopyRemovesItselfAndTheServiceReachesTheFirst) {
  test::AdWorld w;
  AppOpenAds* first = w.Create("Services")->AddComponent<AppOpenAds>();
  Ref<AppOpenAds> second = w.Create("Again")->AddComponent<AppOpenAds>();
  w.Seconds(2.1);
  EXPECT_EQ(first, AppOpenAds::instance);
  EXPECT_FALSE(second) << "gone with its object";
  EXPECT_TRUE(AdService::IsAppOpenAdAvailable());
  AdService::ShowAppOpenAd();
  w.Frames(1);
  EXPECT_TRUE(first->isShowingAd);
}

}  // namespace
}  // namespace gw
