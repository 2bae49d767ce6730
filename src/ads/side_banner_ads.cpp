#include "ads/side_banner_ads.h"

#include <spdlog/spdlog.h>

#include "platform/engine.h"
#include "platform/services/ad_service.h"

namespace gw {

SideBannerAds* SideBannerAds::Instance = nullptr;

void SideBannerAds::Describe(Reflection<SideBannerAds>& r) {
  r.method("ShowBannerMRECT", &SideBannerAds::ShowBannerMRECT).method("HideBannerMRECT", &SideBannerAds::HideBannerMRECT);
}

void SideBannerAds::Awake() {
  if (Instance && Instance != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void SideBannerAds::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SideBannerAds::ShowBannerMRECT() { AdService::ShowBanner(BannerPosition::BottomLeft, BannerType::MediumRectangle); }
void SideBannerAds::HideBannerMRECT() { AdService::HideBanner(BannerType::MediumRectangle); }

}  // namespace gw

using gw::SideBannerAds;
GW_REGISTER_COMPONENT(SideBannerAds)
