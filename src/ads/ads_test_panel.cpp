/*
 * Wires test buttons straight to the ad service, one call per format, bypassing the game's own
 * announcing layer. The app-open request starts by itself and repeats through a routine until an
 * ad is available; rewarded results come back through CompleteMethod.
 */
#include "ads/ads_test_panel.h"

#include "ads/ad_log.h"
#include "platform/services/ad_service.h"

namespace gw {

void AdsTest::Describe(Reflection<AdsTest>& r) {
  r.method("InterstialAds", &AdsTest::InterstialAds)
      .method("TesselInterstialAds", &AdsTest::TesselInterstialAds)
      .method("ApplovinInterstialAds", &AdsTest::ApplovinInterstialAds)
      .method("RewardedVideoAds", &AdsTest::RewardedVideoAds)
      .method("ShowAppOpeneAds", &AdsTest::ShowAppOpeneAds);
}

void AdsTest::Start() {
  AdService::ShowBanner(BannerPosition::Top, BannerType::Standard);
  ShowAppOpeneAds();
}

void AdsTest::InterstialAds() { AdService::ShowInterstitial("Admob", nullptr); }
void AdsTest::TesselInterstialAds() { AdService::ShowInterstitial("Tessel", nullptr); }
void AdsTest::ApplovinInterstialAds() { AdService::ShowInterstitial("AppLovin", nullptr); }

void AdsTest::RewardedVideoAds() {
  // The video may finish after the panel is gone; the Ref is tested before use, where a raw `this`
  // would dangle.
  Ref<AdsTest> self = this;
  AdService::ShowRewardedVideo([self](bool completed, std::string advertiser) {
    if (self) self->CompleteMethod(completed, advertiser);
  });
}

void AdsTest::CompleteMethod(bool completed, const std::string& advertiser) {
  adlog::Both(true, "Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

void AdsTest::ShowAppOpeneAds() {
  // Each failed try starts one delayed routine that calls back here, so the chain ends at the
  // first try that finds an ad.
  if (AdService::IsAppOpenAdAvailable()) AdService::ShowAppOpenAd();
  else StartRoutine(ShowAppOpeneAdsLater());
  adlog::Both(true, "Add Not Call");
}

Routine AdsTest::ShowAppOpeneAdsLater() {
  co_await WaitForSeconds(kAppOpenRetrySeconds);
  ShowAppOpeneAds();
}

}  // namespace gw

using gw::AdsTest;
GW_REGISTER_COMPONENT(AdsTest)
