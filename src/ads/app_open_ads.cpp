/*
 * Runs one app-open ad through load, show and replacement. LoadAd is the single way to a new ad;
 * the first-load routine, the retry timer, the expiry check and the end of a show all go through
 * it. OnEvent records what the network reports as times, and Update acts on them against the
 * real-time clock. Other code reaches the object through the provider registered in Awake.
 */
#include "ads/app_open_ads.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_log.h"
#include "ads/custom_admob.h"
#include "platform/engine.h"
#include "platform/services/ad_service.h"
#include "platform/time.h"

namespace gw {

AppOpenAds* AppOpenAds::instance = nullptr;

void AppOpenAds::Describe(Reflection<AppOpenAds>& r) {
  r.field("isTest", &AppOpenAds::isTest)
      .field("Orientation", &AppOpenAds::Orientation)
      .field("admobOpenAppAdsId", &AppOpenAds::admobOpenAppAdsId)
      .method("ShowOpenAppAdIfAvailable", &AppOpenAds::ShowOpenAppAdIfAvailable)
      .method("ShowAdIfAvailable", &AppOpenAds::ShowAdIfAvailable);
}

void AppOpenAds::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  // The lambdas look `instance` up on each call instead of capturing `this`, and report no ad once
  // it is null.
  AdService::SetAppOpenProvider([] { return instance && instance->IsOpenAppAdAvailable(); },
                                [] { if (instance) instance->ShowOpenAppAdIfAvailable(); });
}

void AppOpenAds::Start() {
  // A duplicate may still get here before its destruction takes effect; it must not load an ad.
  if (instance != this) return;
  AdNetwork* n = AdNetwork::Current();
  if (!n) return;
  if (admobOpenAppAdsId.empty()) admobOpenAppAdsId = n->settings().Unit(AdFormat::AppOpen, AdTier::High);
  // `unit_` stays empty if the settings name no unit, and LoadAd then does nothing.
  unit_ = isTest ? n->settings().testAppOpenUnit : admobOpenAppAdsId;
  StartRoutine(LoadLater());
}

Routine AppOpenAds::LoadLater() {
  co_await WaitForSecondsRealtime(kFirstLoadDelay);
  LoadAd();
}

void AppOpenAds::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  AdService::SetAppOpenProvider(nullptr, nullptr);
  if (AdNetwork* n = AdNetwork::Current(); n && ad_) n->Destroy(ad_);
}

void AppOpenAds::LoadAd() {
  AdNetwork* n = AdNetwork::Current();
  if (!n || unit_.empty()) return;
  // Only one ad is held at a time, so the old one is released before its id is overwritten.
  if (ad_) n->Destroy(ad_);
  ad_ = n->Create(AdFormat::AppOpen, unit_);
  n->Subscribe(ad_, [this](const AdEvent& e) { OnEvent(e); });
  // With the AdMob adapter the request carries the player's consent values; with another adapter
  // it goes out empty.
  auto* admob = dynamic_cast<CustomAdmob*>(AdService::adapter());
  n->Load(ad_, admob ? admob->CreateRequest() : AdRequest{});
}

void AppOpenAds::OnEvent(const AdEvent& e) {
  double now = Time::realtimeSinceStartup;
  switch (e.kind) {
    case AdEventKind::Loaded: {
      failsInRow_ = 0;
      AdUnitProfile p;
      AdNetwork::Current()->settings().ProfileOf(unit_, &p);
      // Validity counts from the moment of loading, not from the request.
      expiresAt_ = now + p.validFor;
      return;
    }
    case AdEventKind::FailedToLoad:
      adlog::Debug("Failed to load the ad. (reason: " + e.error + ")");
      ++failsInRow_;
      // The wait doubles with each failure in a row: 30, 60, 120, 240 s, then 300 s, since the
      // fifth would be 480. A successful load starts it again at 30.
      retryAt_ = now + std::min(kRetryMost, kRetryFirst * std::pow(2.0, failsInRow_ - 1));
      return;
    case AdEventKind::Opened:
      adlog::Debug("Displayed app open ad");
      isShowingAd = true;
      return;
    case AdEventKind::Impression: adlog::Debug("Recorded ad impression"); return;
    case AdEventKind::Paid:
      adlog::Debug("Received paid event. (currency: " + e.currency + ", value: " + std::to_string(e.valueMicros));
      return;
    case AdEventKind::Closed:
      adlog::Debug("Closed app open ad");
      isShowingAd = false;
      LoadAd();
      return;
    case AdEventKind::FailedToShow:
      adlog::Debug("Failed to present the ad (reason: " + e.error + ")");
      isShowingAd = false;
      LoadAd();
      return;
    case AdEventKind::RewardEarned: return;
  }
}

void AppOpenAds::Update() {
  double now = Time::realtimeSinceStartup;
  if (retryAt_ >= 0 && now >= retryAt_) {
    // Cleared first, so one failure leads to one retry; -1 means that none is pending.
    retryAt_ = -1;
    LoadAd();
  }
  AdNetwork* n = AdNetwork::Current();
  // An ad on screen is left alone even when its validity runs out.
  if (n && ad_ && !isShowingAd && n->IsLoaded(ad_) && now >= expiresAt_) LoadAd();
}

bool AppOpenAds::IsOpenAppAdAvailable() const {
  AdNetwork* n = AdNetwork::Current();
  return n && ad_ && n->IsLoaded(ad_) && Time::realtimeSinceStartup < expiresAt_;
}

void AppOpenAds::ShowOpenAppAdIfAvailable() {
  if (!IsOpenAppAdAvailable() || isShowingAd) return;
  AdNetwork::Current()->Show(ad_);
}

}  // namespace gw

using gw::AppOpenAds;
GW_REGISTER_COMPONENT(AppOpenAds)
