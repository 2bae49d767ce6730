/*
 * Serves interstitial and rewarded ads from AdMob in three price tiers, each with its own slot,
 * and hands banners to a TieredBanner. Once the network is initialized every tier is loaded, and a
 * show takes the highest tier that is ready. Network events arrive in OnEvent, which updates
 * flags, expiry times and callbacks; Update turns those into delayed retries, refreshes of expired
 * ads and reward delivery. LoadTier is the only place that fills a slot, and it destroys the
 * slot's former ad.
 */
#include "ads/custom_admob.h"

#include "ads/ad_log.h"
#include "ads/ad_show_interstitial.h"
#include "platform/time.h"

namespace gw {

namespace {

constexpr AdTier kTiers[] = {AdTier::High, AdTier::Medium, AdTier::Low};

std::string ConsentValue(ConsentAnswer a) {
  // Until the player has answered, ads are not personalised.
  return a == ConsentAnswer::Accepted ? "0" : "1";
}

// Only Bottom and TopRight have a view; any other position gives nullopt. At TopRight just the
// standard size sits in the corner, while smart and adaptive banners go to the top, as they span
// the width.
std::optional<TieredBanner::View> ServiceBannerView(BannerPosition position, BannerType type) {
  AdSize size = type == BannerType::Smart      ? AdSize::SmartBanner
                : type == BannerType::Adaptive ? AdSize::AnchoredAdaptive
                                               : AdSize::Banner;
  if (position == BannerPosition::Bottom) return TieredBanner::View{size, AdScreenPosition::Bottom};
  if (position == BannerPosition::TopRight)
    return TieredBanner::View{size, type == BannerType::Standard ? AdScreenPosition::TopRight : AdScreenPosition::Top};
  return std::nullopt;
}

BannerTexts ServiceBannerTexts() {
  BannerTexts t;
  t.reuse = {"Admob Show high banner", "Admob Show Med banner", "Admob Show Low banner"};
  t.failError = {"Admob Banner Fail High -> Load error string: ", "Admob Banner Fail Med -> Load error string: ",
                 "Admob Banner Fail Low -> Load error string: "};
  t.failInfo = {"Admob Banner Fail High -> Response info: ", "Admob Banner Fail Med -> Response info: ",
                "Admob Banner Fail Low -> Response info: "};
  return t;
}

double Now() { return Time::realtimeSinceStartup; }

}  // namespace

CustomAdmob::CustomAdmob() : banner(ServiceBannerTexts(), ServiceBannerView) {
  // Builds the request when the banner asks for it, so it carries the consent values of that
  // moment.
  banner.request = [this] { return CreateRequest(); };
}

CustomAdmob::~CustomAdmob() {
  AdNetwork* n = AdNetwork::Current();
  if (!n) return;
  // Walks all six slots; Slot returns a reference, so the id can be zeroed once its ad is
  // destroyed.
  for (Kind k : {Kind::Interstitial, Kind::Rewarded})
    for (AdTier t : kTiers)
      if (AdNetwork::AdId& id = Slot(k, t)) n->Destroy(id), id = 0;
}

// Reads the current members, so a change of consent reaches every load made afterwards without
// further work.
AdRequest CustomAdmob::CreateRequest() const {
  return AdRequest{{{"npa", consent}, {"is_designed_for_families", designedForFamilies}, {"rdp", ccpaConsent}}};
}

void CustomAdmob::InitializeAds(ConsentAnswer c, ConsentAnswer ccpa, const AdPlatformSettings& platform) {
  AdNetwork* n = AdNetwork::Current();
  if (!n) return;
  debug = platform.debug;
  banner.debug = debug;
  adlog::WhenDebug(debug, "Admob Start Initialization", "Admob Start Initialization");
  const AdSettings& s = n->settings();
  for (AdTier t : kTiers) {
    // Both sets of interstitial units are kept, because LoadTier chooses between them anew at each
    // load.
    regularInterstitialIds_[int(t)] = s.Unit(AdFormat::Interstitial, t);
    splashInterstitialIds[int(t)] = s.Unit(AdFormat::SplashInterstitial, t);
  }
  interstitialId = regularInterstitialIds_[0];
  interstitialIdMed = regularInterstitialIds_[1];
  interstitialIdLow = regularInterstitialIds_[2];
  rewardedVideoIdHigh = s.Unit(AdFormat::Rewarded, AdTier::High);
  rewardedVideoIdMed = s.Unit(AdFormat::Rewarded, AdTier::Medium);
  rewardedVideoIdLow = s.Unit(AdFormat::Rewarded, AdTier::Low);
  bannerIdhigh = s.Unit(AdFormat::Banner, AdTier::High);
  bannerIdMed = s.Unit(AdFormat::Banner, AdTier::Medium);
  bannerIdLow = s.Unit(AdFormat::Banner, AdTier::Low);
  banner.units = {bannerIdhigh, bannerIdMed, bannerIdLow};
  directedForChildren = platform.directedForChildren;
  designedForFamilies = directedForChildren ? "true" : "false";
  // Must be set before Initialize, whose completion starts the first loads with these values.
  consent = ConsentValue(c);
  ccpaConsent = ConsentValue(ccpa);
  adlog::WhenDebug(debug, "Admob Interstitial ID: " + interstitialId, "Admob Interstitial ID: " + interstitialId);
  std::string children = directedForChildren ? "True" : "False";
  adlog::WhenDebug(debug, "Admob Directed for children: " + children, "Admob Directed for children: " + children);
  // Nothing is loaded until the network reports that it is ready. Each tier is asked for
  // separately, so a high tier that fails does not hold up the lower ones.
  n->Initialize([this](std::string states) {
    adlog::WhenDebug(debug, " Init Complete: " + states, " Init Complete: " + states);
    LoadRewardedVideo();
    LoadRewardedVideoMed();
    LoadRewardedVideoLow();
    LoadInterstitial();
    LoadInterstitialMedium();
    LoadInterstitialLow();
  });
}

void CustomAdmob::UpdateConsent(ConsentAnswer c, ConsentAnswer ccpa) {
  consent = ConsentValue(c);
  ccpaConsent = ConsentValue(ccpa);
  adlog::Debug("Admob Update consent to " + consent + " and CCPA " + ccpaConsent);
  // Ads already loaded were asked for with the old answer.
  AdNetwork* n = AdNetwork::Current();
  // Before initialization only the strings change; the first loads, started on completion, then
  // pick them up.
  if (!n || !n->initialized()) return;
  ReloadAll(Kind::Interstitial);
  ReloadAll(Kind::Rewarded);
  // The banner is only marked here, whereas the other two formats are reloaded at once.
  banner.forceReload = true;
}

// Reloads the three tiers of one kind but skips the ad on screen, which LoadTier would destroy.
// The callers have already checked that a network exists.
void CustomAdmob::ReloadAll(Kind k) {
  AdNetwork* n = AdNetwork::Current();
  for (AdTier t : kTiers)
    if (n->showing() == 0 || n->showing() != Slot(k, t)) LoadTier(k, t);
}

// Returns a reference so that LoadTier can replace the id in place. An id of 0 means an empty
// slot.
AdNetwork::AdId& CustomAdmob::Slot(Kind k, AdTier t) {
  static_assert(kAdTiers == 3);
  if (k == Kind::Interstitial) return t == AdTier::High ? interstitialH : t == AdTier::Medium ? interstitialM : interstitialL;
  return t == AdTier::High ? rewardedVideoHigh : t == AdTier::Medium ? rewardedVideoMed : rewardedVideoLow;
}

std::string CustomAdmob::UnitFor(Kind k, AdTier t) const {
  if (k == Kind::Rewarded) return t == AdTier::High ? rewardedVideoIdHigh : t == AdTier::Medium ? rewardedVideoIdMed : rewardedVideoIdLow;
  // Taken from the saved regular units, not from interstitialId and its siblings, since LoadTier
  // overwrites those with a splash unit.
  return regularInterstitialIds_[int(t)];
}

void CustomAdmob::LoadInterstitial() { LoadTier(Kind::Interstitial, AdTier::High); }
void CustomAdmob::LoadInterstitialMedium() { LoadTier(Kind::Interstitial, AdTier::Medium); }
void CustomAdmob::LoadInterstitialLow() { LoadTier(Kind::Interstitial, AdTier::Low); }
void CustomAdmob::LoadRewardedVideo() { LoadTier(Kind::Rewarded, AdTier::High); }
void CustomAdmob::LoadRewardedVideoMed() { LoadTier(Kind::Rewarded, AdTier::Medium); }
void CustomAdmob::LoadRewardedVideoLow() { LoadTier(Kind::Rewarded, AdTier::Low); }

// Replaces one tier's ad: picks the unit, drops the old ad, then creates, subscribes and loads the
// new one. Whatever was in the slot is lost, even if it was loaded, so callers must not use it on
// an ad that is being shown.
void CustomAdmob::LoadTier(Kind k, AdTier t) {
  AdNetwork* n = AdNetwork::Current();
  if (!n) return;
  std::string unit;
  if (k == Kind::Interstitial) {
    adlog::WhenDebug(debug, "Admob Start Loading Interstitial", "Admob Start Loading Interstitial");
    // Before the menu has opened the splash units serve.
    unit = AdShowInterstitial::splashIntersWork ? splashInterstitialIds[int(t)] : UnitFor(k, t);
    // The tier's id field names the unit in use.
    (t == AdTier::High ? interstitialId : t == AdTier::Medium ? interstitialIdMed : interstitialIdLow) = unit;
  } else {
    if (t == AdTier::High) highFailreward = false;
    if (t == AdTier::Medium) medFailreward = false;
    adlog::WhenDebug(debug, "Admob Start Loading Rewarded Video", "Admob Start Loading Rewarded Video");
    unit = UnitFor(k, t);
  }
  if (k == Kind::Interstitial && t == AdTier::Medium) medFail = false;
  AdNetwork::AdId& slot = Slot(k, t);
  if (slot) {
    // Unsubscribed first so that the old ad's events no longer reach OnEvent, where they would
    // change the state of its replacement.
    n->Unsubscribe(slot);
    n->Destroy(slot);
  }
  AdFormat format = k == Kind::Rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
  slot = n->Create(format, unit);
  // `slot` refers to a member that a later load changes; the handler needs the id of this
  // particular ad.
  AdNetwork::AdId ad = slot;
  // Subscribed before Load, so a result reported straight away is not missed.
  n->Subscribe(ad, [this, k, t, ad](const AdEvent& e) { OnEvent(k, t, ad, e); });
  n->Load(ad, CreateRequest());
  if (k == Kind::Interstitial) adlog::Debug("inter ad loading from id: " + unit);
}

// Handles the events of a single ad; `k` and `t` were bound when it was loaded. A rewarded ad is
// not finished when it closes, because its reward may be reported later, so Closed only notes the
// time and Update delivers the result.
void CustomAdmob::OnEvent(Kind k, AdTier t, AdNetwork::AdId ad, const AdEvent& e) {
  AdNetwork* n = AdNetwork::Current();
  AdUnitProfile profile;
  switch (e.kind) {
    case AdEventKind::Loaded: {
      // Looks up the unit the ad was created with: the splash flag may have changed since, and
      // UnitFor would then name another one.
      n->settings().ProfileOf(n->UnitOf(ad), &profile);
      double expiry = Now() + profile.validFor;
      if (k == Kind::Interstitial) {
        adlog::WhenDebug(debug, "Admob Interstitial Loaded", "Admob Interstitial Loaded");
        // One retry count serves all three tiers, so a load in any of them restores the full
        // allowance.
        currentRetryInterstitial = 0;
        if (t == AdTier::High) highFail = false;
        if (t == AdTier::Medium) medFail = false;
        interstitialExpiry_[int(t)] = expiry;
      } else {
        adlog::WhenDebug(debug, "Admob Rewarded Video Loaded", "Admob Rewarded Video Loaded");
        currentRetryRewardedVideo = 0;
        rewardedExpiry_[int(t)] = expiry;
      }
      return;
    }
    case AdEventKind::FailedToLoad: Failed(k, t, e); return;
    case AdEventKind::Impression:
    case AdEventKind::Paid: return;
    case AdEventKind::Opened:
      if (k == Kind::Rewarded) adlog::WhenDebug(debug, "Admob OnAdOpening ", "Admob OnAdOpening ");
      return;
    case AdEventKind::RewardEarned:
      adlog::WhenDebug(debug, "Admob RewardedVideoWatched", "Admob RewardedVideoWatched");
      // The flag works in reverse: true means that no reward has been earned yet. A reward from a
      // tier other than the shown one is ignored.
      if (int(t) == shownRewardedTier_) triggerCompleteMethod = false;
      return;
    case AdEventKind::Closed:
      if (k == Kind::Interstitial) {
        adlog::WhenDebug(debug, "Admob Reload Interstitial", "Admob Reload Interstitial");
        triggerInterstitialCallback = false;
        shownInterstitialTier_ = -1;
        // The callback is moved out and the show state cleared before it runs, so it can request
        // another interstitial and register a new callback without losing it.
        ClosedCallback cb = std::move(OnInterstitialClosed);
        OnInterstitialClosed = nullptr;
        LoadTier(k, t);
        if (cb) cb("Admob");
      } else {
        adlog::WhenDebug(debug, "Admob OnAdClosed", "Admob OnAdClosed");
        rewardClosedAt_ = Now();
      }
      return;
    case AdEventKind::FailedToShow:
      adlog::WhenDebug(debug, "Admob OnAdFailedToShow " + e.error, "Admob OnAdFailedToShow " + e.error);
      // Counts only for the tier now being shown. There is nothing to wait for, so the caller gets
      // its answer at once.
      if (k == Kind::Rewarded && triggerRewardedVideoCallback && int(t) == shownRewardedTier_) {
        triggerCompleteMethod = true;  // nothing was watched
        rewardClosedAt_ = Now() - kRewardWait;
        DeliverReward();
      } else if (k == Kind::Interstitial && triggerInterstitialCallback && int(t) == shownInterstitialTier_) {
        triggerInterstitialCallback = false;
        shownInterstitialTier_ = -1;
        ClosedCallback cb = std::move(OnInterstitialClosed);
        OnInterstitialClosed = nullptr;
        LoadTier(k, t);
        if (cb) cb("Admob");
      }
      return;
  }
}

// Logs a failed load and, while the allowance lasts, marks the tier for a retry. It does not load
// by itself: Update sees the mark and sets the time.
void CustomAdmob::Failed(Kind k, AdTier t, const AdEvent& e) {
  if (k == Kind::Interstitial) {
    if (t == AdTier::High) highFail = true;
    if (t == AdTier::Medium) medFail = true;
    if (t == AdTier::High) adlog::Debug("Load error string: " + e.error);
    if (t == AdTier::Medium) adlog::Debug("Load error string Med: " + e.error), adlog::Debug("Response info Med: " + e.responseInfo);
    if (t == AdTier::Low) adlog::Debug("Load error string Low: " + e.error), adlog::Debug("Response info Low: " + e.responseInfo);
    adlog::Screen(debug, "Admob Interstitial Failed To Load ");
    adlog::Screen(debug, "Admob Interstitial -> Load error string: " + e.error);
    adlog::Screen(debug, "Admob Interstitial -> Response info: " + e.responseInfo);
    // The tiers share this count: if all three fail once, three retries are used up. At
    // maxRetryCount no more are marked until a load succeeds or OnApplicationFocus resets the
    // count.
    if (currentRetryInterstitial < maxRetryCount) {
      ++currentRetryInterstitial;
      adlog::WhenDebug(debug, "Admob RETRY " + std::to_string(currentRetryInterstitial),
                       "Admob RETRY " + std::to_string(currentRetryInterstitial));
      (t == AdTier::High ? interstitialFailedToLoad : t == AdTier::Medium ? interstitialFailedToLoadMed : interstitialFailedToLoadLow) = true;
    }
    return;
  }
  if (t == AdTier::High) highFailreward = true;
  if (t == AdTier::Medium) medFailreward = true;
  const char* prefix = t == AdTier::High ? "Load error High reward string: " : t == AdTier::Medium ? "Load error Med reward string: " : "Load error Low reward string: ";
  adlog::Debug(prefix + e.error);
  adlog::Debug("Response info: " + e.responseInfo);
  adlog::Screen(debug, "Admob Rewarded Video Failed ");
  adlog::WhenDebug(debug, "Admob Rewarded Video -> Load error string: " + e.error, "Admob Rewarded Video -> Load error string: " + e.error);
  adlog::WhenDebug(debug, "Admob Rewarded Video -> Response info: " + e.responseInfo, "Admob Rewarded Video -> Response info: " + e.responseInfo);
  if (currentRetryRewardedVideo < maxRetryCount) {
    ++currentRetryRewardedVideo;
    adlog::WhenDebug(debug, "Admob RETRY " + std::to_string(currentRetryRewardedVideo),
                     "Admob RETRY " + std::to_string(currentRetryRewardedVideo));
    rewardedVideoFailedToLoad = true;
    // Remembers which tier failed, which the single rewardedVideoFailedToLoad flag cannot tell.
    rewardedRetryDue_[int(t)] = true;
  }
}

// Gives the index of the best ready tier, or -1 for none. With High missing and Medium and Low
// loaded, the result is 1.
int CustomAdmob::FirstLoaded(Kind k) {
  AdNetwork* n = AdNetwork::Current();
  if (!n) return -1;
  for (AdTier t : kTiers)
    if (n->IsLoaded(Slot(k, t))) return int(t);
  return -1;
}

bool CustomAdmob::IsInterstitialAvailable() { return FirstLoaded(Kind::Interstitial) >= 0; }
bool CustomAdmob::IsRewardVideoAvailable() { return FirstLoaded(Kind::Rewarded) >= 0; }

void CustomAdmob::ShowInterstitial(ClosedCallback closed) {
  int t = FirstLoaded(Kind::Interstitial);
  // Also refuses while an earlier interstitial is still open, as there is room for just one closed
  // callback.
  if (t < 0 || triggerInterstitialCallback) {
    if (closed) closed("Admob");  // nothing shown: nothing to wait for
    return;
  }
  // The callback and state are in place before Show, so an event raised during that call finds
  // them.
  OnInterstitialClosed = std::move(closed);
  triggerInterstitialCallback = true;
  shownInterstitialTier_ = t;
  // The replacement is loaded when this one closes: loading it now would destroy the ad on screen.
  AdNetwork::Current()->Show(Slot(Kind::Interstitial, kTiers[t]));
}

void CustomAdmob::ShowRewardVideo(RewardCallback done) {
  int t = FirstLoaded(Kind::Rewarded);
  // Refused too while an earlier video awaits its result; the new caller hears at once that
  // nothing was completed.
  if (t < 0 || triggerRewardedVideoCallback) {
    if (done) done(false, "Admob");
    return;
  }
  static const char* kShowing[] = {"High reward showing", "Med reward showing", "Low reward showing"};
  adlog::Debug(kShowing[t]);
  OnCompleteMethod = std::move(done);
  // Starts as not completed; only a RewardEarned event for this tier turns it round.
  triggerCompleteMethod = true;
  triggerRewardedVideoCallback = true;
  shownRewardedTier_ = t;
  // A negative time means still open, which keeps Update from delivering early.
  rewardClosedAt_ = -1;
  AdNetwork::Current()->Show(Slot(Kind::Rewarded, kTiers[t]));
}

// Ends a rewarded show. It must run once per show and while shownRewardedTier_ is still set,
// because the tier is used as an index. State is cleared before the callback, so the callback may
// start the next video.
void CustomAdmob::DeliverReward() {
  triggerRewardedVideoCallback = false;
  bool completed = !triggerCompleteMethod;
  RewardCallback cb = std::move(OnCompleteMethod);
  OnCompleteMethod = nullptr;
  AdTier shown = kTiers[shownRewardedTier_];
  shownRewardedTier_ = -1;
  rewardClosedAt_ = -1;
  // The shown ad is kept until now so a late reward event still reaches it.
  LoadTier(Kind::Rewarded, shown);
  if (cb) cb(completed, "Admob");
}

void CustomAdmob::ShowBanner(BannerPosition position, BannerType type, DisplayResult result) {
  banner.Show(position, type, std::move(result));
}

void CustomAdmob::HideBanner() {
  adlog::WhenDebug(debug, "Admob Hide banner", "Admob Hide banner");
  banner.Drop();
}

bool CustomAdmob::IsBannerAvailable() { return banner.bannerAdView != 0; }

// Runs the timers on real time, which goes on while the game is paused. Nothing happens before the
// network is initialized.
void CustomAdmob::Update() {
  AdNetwork* n = AdNetwork::Current();
  if (!n || !n->initialized()) return;
  double now = Now();
  // Delivers as soon as the ad is closed and the reward is known; without a reward it gives up
  // kRewardWait seconds after closing and reports the video as not completed.
  if (triggerRewardedVideoCallback && rewardClosedAt_ >= 0 && (!triggerCompleteMethod || now >= rewardClosedAt_ + kRewardWait))
    DeliverReward();
  bool* due[] = {&interstitialFailedToLoad, &interstitialFailedToLoadMed, &interstitialFailedToLoadLow};
  for (AdTier t : kTiers) {
    int i = int(t);
    // Turns the mark from Failed into a time: a failure noticed at 100 s is retried at 100 +
    // reloadTime. -1 means no retry is waiting.
    if (*due[i]) *due[i] = false, interstitialRetryAt_[i] = now + reloadTime;
    if (rewardedRetryDue_[i]) rewardedRetryDue_[i] = false, rewardedRetryAt_[i] = now + reloadTime;
    // The time is cleared before loading, so the retry runs once and a new failure can set the
    // next.
    if (interstitialRetryAt_[i] >= 0 && now >= interstitialRetryAt_[i]) interstitialRetryAt_[i] = -1, LoadTier(Kind::Interstitial, t);
    if (rewardedRetryAt_[i] >= 0 && now >= rewardedRetryAt_[i]) rewardedRetryAt_[i] = -1, LoadTier(Kind::Rewarded, t);
    // A loaded ad past its validity would fail to show: ask for a fresh one.
    AdNetwork::AdId inter = Slot(Kind::Interstitial, t), reward = Slot(Kind::Rewarded, t);
    // IsLoaded comes first because the expiry time only means something for an ad that has loaded.
    if (n->IsLoaded(inter) && now >= interstitialExpiry_[i]) LoadTier(Kind::Interstitial, t);
    if (n->IsLoaded(reward) && now >= rewardedExpiry_[i]) LoadTier(Kind::Rewarded, t);
  }
  rewardedVideoFailedToLoad = false;
}

// Gives loading a new chance when the player returns, for instance with the connection back. It
// acts only when a kind has no ad ready and has spent its retries; otherwise the pending retries
// in Update carry on.
void CustomAdmob::OnApplicationFocus(bool focused) {
  if (!focused) return;
  AdNetwork* n = AdNetwork::Current();
  if (!n || !n->initialized()) return;
  if (!IsInterstitialAvailable() && currentRetryInterstitial >= maxRetryCount) {
    // Reset before the reload, so that failures of these new loads are retried again.
    currentRetryInterstitial = 0;
    ReloadAll(Kind::Interstitial);
  }
  if (!IsRewardVideoAvailable() && currentRetryRewardedVideo >= maxRetryCount) {
    currentRetryRewardedVideo = 0;
    ReloadAll(Kind::Rewarded);
  }
}

}  // namespace gw
