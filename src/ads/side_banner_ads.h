#pragma once
// The medium rectangle of the game, at the bottom-left beside the loading, pause, end, settings
// and exit panels, tried over three ad units (high, medium, all). One placer for the run: the
// first copy stays, later copies remove themselves at creation.
#include <memory>
#include <string>

#include "ads/tiered_banner.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class SideBannerAds : public Behaviour {
 public:
  static void Describe(Reflection<SideBannerAds>& r);
  static SideBannerAds* Instance;

  bool debug = false;
  bool forceReload = false;
  std::string bannerIdHigh, bannerIdMedium, bannerIdAll;  // from the ad settings when left empty

  void Awake() override;
  void OnDestroy() override;

  void ShowBannerMRECT();
  void HideBannerMRECT();
  void ShowBanner(BannerPosition position, BannerType bannerType, TieredBanner::DisplayResultFn DisplayResult);
  void LoadBannerHigh(BannerPosition position, BannerType bannerType);
  void LoadBannerMedium(BannerPosition position, BannerType bannerType);
  void LoadBannerAll(BannerPosition position, BannerType bannerType);
  bool IsBannerAdAvailable() const;
  // The current view (0: none), for the loading overlays that hide it themselves.
  AdNetwork::AdId bannerAdView() const { return banner_ ? banner_->bannerAdView : 0; }
  TieredBanner& tiers() { return *banner_; }

 private:
  void Sync();
  std::unique_ptr<TieredBanner> banner_;
};

}  // namespace gw
