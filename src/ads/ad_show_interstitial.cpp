#include "ads/ad_show_interstitial.h"

#include "ads/side_banner_ads.h"
#include "platform/engine.h"
#include "platform/services/ad_service.h"

namespace gw {

AdShowInterstitial* AdShowInterstitial::instance = nullptr;
bool AdShowInterstitial::adClicked = false;
bool AdShowInterstitial::splashIntersWork = false;

void AdShowInterstitial::Describe(Reflection<AdShowInterstitial>& r) {
  r.method("Show_Interstitial", &AdShowInterstitial::Show_Interstitial);
}

void AdShowInterstitial::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());  // later copies give way to the first
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AdShowInterstitial::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdShowInterstitial::Show_Interstitial(bool mrec) {
  if (mrec && SideBannerAds::Instance) SideBannerAds::Instance->ShowBannerMRECT();
  if (AdService::IsInterstitialAvailable()) AdService::ShowInterstitial();
}

}  // namespace gw

using gw::AdShowInterstitial;
GW_REGISTER_COMPONENT(AdShowInterstitial)
