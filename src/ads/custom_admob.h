#pragma once
// The ad service's adapter for the AdMob network: interstitials, rewarded videos and the
// service's banner, each over three ad units (high, medium, low tier); interstitials use their
// own three splash units until the menu has opened. Failed loads are retried 30 s later, at most
// 10 in a row per format, and again when the game gets the focus back.
//
// What the game is told is decided here on the main thread, from the network's queued events:
// an interstitial's caller hears of the close when it closes; a rewarded video's caller hears
// "completed" only when the reward event came, decided when the video closes (after a short
// wait for a reward event still on its way); a show with nothing to show is answered at once.
// Availability and show both take the first tier whose ad is loaded; a closed ad's own tier is
// loaded again (no other tier's loaded ad is thrown away); a failed tier retries itself; a
// loaded ad past its validity is loaded anew.
#include <array>
#include <string>

#include "ads/tiered_banner.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_network_adapter.h"

namespace gw {

class CustomAdmob : public AdNetworkAdapter {
 public:
  CustomAdmob();
  ~CustomAdmob() override;

  static constexpr float kRewardWait = 0.5f;  // seconds after the close for a late reward event

  // Ad unit ids, set at initialisation from the ad settings.
  std::string interstitialId, interstitialIdMed, interstitialIdLow;
  std::array<std::string, kAdTiers> splashInterstitialIds;
  std::string rewardedVideoIdHigh, rewardedVideoIdMed, rewardedVideoIdLow;
  std::string bannerIdhigh, bannerIdMed, bannerIdLow;

  AdNetwork::AdId interstitialH = 0, interstitialM = 0, interstitialL = 0;
  AdNetwork::AdId rewardedVideoHigh = 0, rewardedVideoMed = 0, rewardedVideoLow = 0;
  TieredBanner banner;

  bool highFail = false, medFail = false;
  bool highFailreward = false, medFailreward = false;
  int maxRetryCount = 10;
  int currentRetryInterstitial = 0;
  int currentRetryRewardedVideo = 0;
  bool interstitialFailedToLoad = false, interstitialFailedToLoadMed = false, interstitialFailedToLoadLow = false;
  bool rewardedVideoFailedToLoad = false;
  float reloadTime = 30;
  ClosedCallback OnInterstitialClosed;
  RewardCallback OnCompleteMethod;
  bool triggerInterstitialCallback = false;
  bool triggerRewardedVideoCallback = false;
  bool triggerCompleteMethod = false;
  std::string consent = "1", ccpaConsent = "1";
  std::string designedForFamilies = "false";
  bool directedForChildren = false;
  bool debug = false;

  std::string name() const override { return "Admob"; }
  void InitializeAds(ConsentAnswer consent, ConsentAnswer ccpaConsent, const AdPlatformSettings& platform) override;
  void UpdateConsent(ConsentAnswer consent, ConsentAnswer ccpaConsent) override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(ClosedCallback closed) override;
  bool IsRewardVideoAvailable() override;
  void ShowRewardVideo(RewardCallback done) override;
  void ShowBanner(BannerPosition position, BannerType type, DisplayResult result) override;
  void HideBanner() override;
  bool IsBannerAvailable() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

  void LoadInterstitial();
  void LoadInterstitialMedium();
  void LoadInterstitialLow();
  void LoadRewardedVideo();
  void LoadRewardedVideoMed();
  void LoadRewardedVideoLow();
  AdRequest CreateRequest() const;

 private:
  enum class Kind { Interstitial, Rewarded };
  AdNetwork::AdId& Slot(Kind k, AdTier t);
  std::string UnitFor(Kind k, AdTier t) const;
  void LoadTier(Kind k, AdTier t);
  void OnEvent(Kind k, AdTier t, AdNetwork::AdId ad, const AdEvent& e);
  void Failed(Kind k, AdTier t, const AdEvent& e);
  int FirstLoaded(Kind k);  // tier index, or -1
  void DeliverReward();
  void ReloadAll(Kind k);

  std::array<std::string, kAdTiers> regularInterstitialIds_;
  std::array<double, kAdTiers> interstitialExpiry_{}, rewardedExpiry_{};
  std::array<double, kAdTiers> interstitialRetryAt_{-1, -1, -1}, rewardedRetryAt_{-1, -1, -1};
  std::array<bool, kAdTiers> rewardedRetryDue_{};
  int shownInterstitialTier_ = -1;
  int shownRewardedTier_ = -1;
  double rewardClosedAt_ = -1;
};

}  // namespace gw
