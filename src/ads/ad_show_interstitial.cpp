/*
 * Announces and shows interstitials, and keeps a timed flag saying that an ad was requested
 * recently. The first object to wake becomes `instance` and hooks the ad service, so each show
 * request the service reports raises `adClicked`. Two routines do the waiting, and each has its
 * own flag that keeps a second copy from starting.
 */
#include "ads/ad_show_interstitial.h"

#include <algorithm>

#include "ads/side_banner_ads.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services/ad_service.h"
#include "platform/time.h"

namespace gw {

AdShowInterstitial* AdShowInterstitial::instance = nullptr;
bool AdShowInterstitial::adClicked = false;
bool AdShowInterstitial::splashIntersWork = true;

namespace {
void Shown(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void AdShowInterstitial::Describe(Reflection<AdShowInterstitial>& r) {
  r.field("adShowPanel", &AdShowInterstitial::adShowPanel)
      .field("loadingPanelOpen", &AdShowInterstitial::loadingPanelOpen)
      .method("Show_Interstitial", &AdShowInterstitial::Show_Interstitial)
      .method("LoadingPanelWithSideBanner", &AdShowInterstitial::LoadingPanelWithSideBanner)
      .method("ADClickedHandleFunc", &AdShowInterstitial::ADClickedHandleFunc);
}

void AdShowInterstitial::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());  // the run's copy is already there
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  AdService::SetShowRequestHook([](AdService::ShowKind kind) {
    if (instance)
      instance->ADClickStatus(kind == AdService::ShowKind::RewardedVideo ? kRewardedClickSeconds : kInterstitialClickSeconds);
  });
}

void AdShowInterstitial::OnDestroy() {
  // A duplicate destroyed in Awake also ends here and must not remove the surviving object's hook.
  if (instance != this) return;
  instance = nullptr;
  AdService::SetShowRequestHook(nullptr);
}

void AdShowInterstitial::Show_Interstitial(bool mrec) {
  if (AdService::IsInterstitialAvailable()) {
    // A call made during the announcement is dropped, along with its `mrec` wish.
    if (!announcing_) StartRoutine(AdShowing(mrec));  // one at a time
  } else if (mrec && SideBannerAds::Instance) {
    SideBannerAds::Instance->ShowBannerMRECT();
  }
}

Routine AdShowInterstitial::AdShowing(bool mrec) {
  announcing_ = true;
  Shown(adShowPanel, true);
  // Real time, so the panel also goes away while the game is paused.
  co_await WaitForSecondsRealtime(kAnnounceSeconds);
  Shown(adShowPanel, false);
  if (mrec && SideBannerAds::Instance) SideBannerAds::Instance->ShowBannerMRECT();
  announcing_ = false;
  // The ad may have gone (shown elsewhere, expired) during the wait.
  if (AdService::IsInterstitialAvailable()) AdService::ShowInterstitial();
}

void AdShowInterstitial::LoadingPanelWithSideBanner() {
  if (SideBannerAds::Instance) SideBannerAds::Instance->ShowBannerMRECT();
  Shown(loadingPanelOpen, true);
}

void AdShowInterstitial::ADClickedHandleFunc(float waitSec) { ADClickStatus(waitSec); }

void AdShowInterstitial::ADClickStatus(float waitSec) {
  adClicked = true;
  // The later expiry wins: a rewarded request at 100 s gives 135, and an interstitial at 105 s
  // (115) does not shorten it. A running ClearClickFlag picks up the new value.
  clickedUntil_ = std::max(clickedUntil_, Time::time + waitSec);
  if (!clearing_) StartRoutine(ClearClickFlag());
}

Routine AdShowInterstitial::ClearClickFlag() {
  clearing_ = true;
  // Game time: the flag holds while the game stands paused.
  while (Time::time < clickedUntil_) co_await WaitForSeconds(static_cast<float>(clickedUntil_ - Time::time));
  adClicked = false;
  clearing_ = false;
}

}  // namespace gw

using gw::AdShowInterstitial;
GW_REGISTER_COMPONENT(AdShowInterstitial)
