/*
 * Turns show requests into at most one network view at a time. Show picks a tier, then shows the
 * loaded view again, joins the load under way, or replaces the view with a new one. The view's
 * loaded or failed event updates the failure state and answers the stored callback. A failure does
 * not start the next tier by itself; it only steers the tier choice of the next Show.
 */
#include "ads/tiered_banner.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_log.h"
#include "platform/time.h"

namespace gw {

TieredBanner::TieredBanner(BannerTexts texts, ViewRule rule) : texts_(std::move(texts)), rule_(std::move(rule)) {}

TieredBanner::~TieredBanner() { DestroyView(); }

// If high fails at 100 s and medium at 110 s, requests get low until 160 s, when high is due again
// although medium still rests. The flags are only read here; a tier's loaded event clears its
// flag.
AdTier TieredBanner::tier() const {
  double now = Time::realtimeSinceStartup;
  if (!highFail || now >= highFailAt_ + kTierRest) return AdTier::High;
  if (!medFail || now >= medFailAt_ + kTierRest) return AdTier::Medium;
  return AdTier::Low;
}

bool TieredBanner::loaded() const {
  AdNetwork* n = AdNetwork::Current();
  return n && bannerAdView && n->IsLoaded(bannerAdView);
}

void TieredBanner::Show(BannerPosition pos, BannerType type, DisplayResultFn result) {
  AdNetwork* n = AdNetwork::Current();
  if (!n) {
    if (result) result(false, pos, type);
    return;
  }
  wantShown_ = true;
  AdTier t = tier();
  // The tier is part of the match: once high is due again, a loaded medium view no longer counts
  // as the same and is replaced.
  bool same = bannerAdView && pos == position && type == bannerType && !forceReload && viewTier_ == t;
  if (same && n->IsLoaded(bannerAdView)) {
    adlog::WhenDebug(debug, "Admob Show banner", "Admob Show Banner");
    adlog::Debug(texts_.reuse[int(t)] + units[int(t)]);
    n->Show(bannerAdView);
    Keep(std::move(result));
    Answer(true);
    return;
  }
  if (same) {  // its load is still under way: the loaded or failed event answers
    Keep(std::move(result));
    return;
  }
  // Answers the new caller directly, leaving the current view and any stored callback as they are.
  if (t == AdTier::Low && lowFailsInRow_ > 0 && Time::realtimeSinceStartup < lowRetryAt_) {
    if (result) result(false, pos, type);
    return;
  }
  // Comes before the new position and type are stored, because the replaced caller is answered
  // with the old ones.
  Keep(std::move(result));
  position = pos;
  bannerType = type;
  Load(t);
}

void TieredBanner::Keep(DisplayResultFn result) {
  if (DisplayResult && result) Answer(false);  // the older request is replaced
  if (result) DisplayResult = std::move(result);
}

void TieredBanner::Answer(bool shown) {
  if (!DisplayResult) return;
  // The member is emptied before the call, so a callback that calls Show again can store a new one
  // without it being wiped or the old one answered twice.
  DisplayResultFn fn = std::move(DisplayResult);
  DisplayResult = nullptr;
  fn(shown, position, bannerType);
}

void TieredBanner::Load(AdTier t, BannerPosition pos, BannerType type) {
  if (!AdNetwork::Current()) return;
  position = pos;
  bannerType = type;
  if (t == AdTier::High) highFail = false;
  if (t == AdTier::Medium) medFail = false;
  Load(t);
}

void TieredBanner::Load(AdTier t) {
  AdNetwork* n = AdNetwork::Current();
  adlog::WhenDebug(debug, "Admob  Start Loading Banner", "Admob Start Loading Banner");
  DestroyView();
  std::optional<View> view = rule_(position, bannerType);
  if (!view) {
    static const char* kPlaces[] = {"top", "bottom-left", "bottom", "top-right", "top-left"};
    adlog::Both(true, std::string("Admob Banner: no view is built here for the ") + kPlaces[int(position)] + " position");
    Answer(false);
    return;
  }
  viewTier_ = t;
  bannerAdView = n->CreateBannerView(units[int(t)], view->size, view->where);
  // Subscribed before the load starts, so an event raised during the load call is not missed.
  n->Subscribe(bannerAdView, [this, t](const AdEvent& e) { OnEvent(t, e); });
  n->Load(bannerAdView, request ? request() : AdRequest{});
}

void TieredBanner::OnEvent(AdTier t, const AdEvent& e) {
  AdNetwork* n = AdNetwork::Current();
  if (e.kind == AdEventKind::Loaded) {
    adlog::WhenDebug(debug, "Admob Banner Loaded", "Admob Banner Loaded");
    if (t == AdTier::High) highFail = false;
    if (t == AdTier::Medium) medFail = false;
    if (t == AdTier::Low) lowFailsInRow_ = 0;
    // A hide that came while the view was on its way holds.
    if (!wantShown_) n->Hide(bannerAdView);
    Answer(wantShown_);
    return;
  }
  if (e.kind != AdEventKind::FailedToLoad) return;
  double now = Time::realtimeSinceStartup;
  if (t == AdTier::High) highFail = true, highFailAt_ = now;
  if (t == AdTier::Medium) medFail = true, medFailAt_ = now;
  if (t == AdTier::Low) {
    ++lowFailsInRow_;
    // The wait runs 30, 60, 120, 240 s, and the fifth failure's 480 is cut to 300. A successful
    // low load resets the count.
    lowRetryAt_ = now + std::min(kLowBackOffMost, kLowBackOffFirst * std::pow(2.0, lowFailsInRow_ - 1));
  }
  adlog::Debug(texts_.failError[int(t)] + e.error);
  adlog::Debug(texts_.failInfo[int(t)] + e.responseInfo);
  adlog::Screen(debug, "Admob Banner Failed To Load ");
  adlog::Screen(debug, "Admob Banner -> Load error string: " + e.error);
  adlog::Screen(debug, "Admob Banner -> Response info: " + e.responseInfo);
  // The view goes before the answer: a callback that calls Show would otherwise find the failed
  // view and wait for an event that has already come.
  DestroyView();
  Answer(false);
}

void TieredBanner::Hide() {
  // Recorded even when there is no view, so a load that finishes later is hidden on arrival.
  wantShown_ = false;
  if (AdNetwork* n = AdNetwork::Current(); n && bannerAdView) n->Hide(bannerAdView);
}

void TieredBanner::Drop() {
  Hide();
  Answer(false);
  DestroyView();
  forceReload = true;
}

void TieredBanner::DestroyView() {
  if (!bannerAdView) return;
  if (AdNetwork* n = AdNetwork::Current()) {
    n->Unsubscribe(bannerAdView);
    n->Destroy(bannerAdView);
  }
  bannerAdView = 0;
}

}  // namespace gw
