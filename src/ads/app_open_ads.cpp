#include "ads/app_open_ads.h"

#include "platform/engine.h"
#include "platform/services/ad_service.h"

namespace gw {

AppOpenAds* AppOpenAds::instance = nullptr;

void AppOpenAds::Describe(Reflection<AppOpenAds>& r) { r.method("ShowAdIfAvailable", &AppOpenAds::ShowAdIfAvailable); }

void AppOpenAds::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AppOpenAds::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AppOpenAds::ShowAdIfAvailable() {
  if (AdService::IsAppOpenAdAvailable()) AdService::ShowAppOpenAd();
}

}  // namespace gw

using gw::AppOpenAds;
GW_REGISTER_COMPONENT(AppOpenAds)
