/*
 * Forwards the game's ad calls to one AdNetworkAdapter held in a static state that the methods
 * share. Initialize has to install the adapter first; until then, and again after Reset, queries
 * about banners, interstitials and rewarded videos give false and requests to show them bring up
 * nothing. App-open ads take a separate path through the two functions given to SetAppOpenProvider
 * and work without an adapter.
 */
#include "platform/services/ad_service.h"

#include <spdlog/spdlog.h>

#include "platform/services/ad_network.h"
#include "platform/ui/debug_overlay.h"

namespace gw {

namespace {

struct ServiceState {
  std::unique_ptr<AdNetworkAdapter> adapter;
  std::function<void(AdService::ShowKind)> hook;
  std::function<bool()> appOpenAvailable;
  std::function<void()> appOpenShow;
  ConsentAnswer consent = ConsentAnswer::NotAsked;
  ConsentAnswer ccpa = ConsentAnswer::NotAsked;
};

ServiceState& State() {
  static ServiceState s;
  return s;
}

// Any other text counts as NotAsked, so a misspelt setting does not pass for consent.
ConsentAnswer FromSetting(const std::string& s) {
  if (s == "granted") return ConsentAnswer::Accepted;
  if (s == "refused") return ConsentAnswer::Refused;
  return ConsentAnswer::NotAsked;
}

void Hook(AdService::ShowKind kind) {
  if (State().hook) State().hook(kind);
}

}  // namespace

void AdService::Initialize(std::unique_ptr<AdNetworkAdapter> adapter, ConsentAnswer answered) {
  ServiceState& s = State();
  // A second call is ignored and the adapter it brought is destroyed with the parameter. Without a
  // network nothing is stored, so a later call can still succeed.
  if (s.adapter) return;
  AdNetwork* network = AdNetwork::Current();
  if (!network) {
    spdlog::info("no ad network in this run: ads stay off");
    return;
  }
  AdPlatformSettings platform{network->settings().debug, network->settings().directedForChildren};
  // The player's own answer wins over the setting, and both consents start out equal: NotAsked
  // with a "refused" setting makes both Refused.
  s.consent = s.ccpa = answered != ConsentAnswer::NotAsked ? answered : FromSetting(network->settings().consent);
  // Stored before InitializeAds, so calls back into the service during it find the adapter.
  s.adapter = std::move(adapter);
  s.adapter->InitializeAds(s.consent, s.ccpa, platform);
}

// Tells that an adapter is installed, not that its network has answered.
bool AdService::initialized() { return State().adapter != nullptr; }

void AdService::Update() {
  if (State().adapter) State().adapter->Update();
}

void AdService::OnApplicationFocus(bool focused) {
  if (State().adapter) State().adapter->OnApplicationFocus(focused);
}

// The hook and the app-open functions stay set; a new Initialize is possible afterwards.
void AdService::Reset() {
  ServiceState& s = State();
  s.adapter.reset();
  s.consent = s.ccpa = ConsentAnswer::NotAsked;
}

void AdService::ShowBanner(BannerPosition position, BannerType type) {
  if (State().adapter) State().adapter->ShowBanner(position, type, nullptr);
}

void AdService::HideBanner() {
  if (State().adapter) State().adapter->HideBanner();
}

bool AdService::IsBannerAvailable() { return State().adapter && State().adapter->IsBannerAvailable(); }

bool AdService::IsInterstitialAvailable() { return State().adapter && State().adapter->IsInterstitialAvailable(); }

// The hook hears of the request even if no ad is ready. In that case onClosed is dropped uncalled,
// unlike in ShowRewardedVideo.
void AdService::ShowInterstitial(ClosedCallback onClosed) {
  Hook(ShowKind::Interstitial);
  if (State().adapter && State().adapter->IsInterstitialAvailable()) State().adapter->ShowInterstitial(std::move(onClosed));
}

void AdService::ShowInterstitial(const std::string& network, ClosedCallback onClosed) {
  AdNetworkAdapter* a = State().adapter.get();
  if (!a || a->name() != network) {
    std::string line = "no " + network + " network in this build: interstitial not shown";
    spdlog::info("{}", line);
    DebugOverlay::Log(line);  // for the ad test panel's list
    return;
  }
  if (a->IsInterstitialAvailable()) a->ShowInterstitial(std::move(onClosed));
}

bool AdService::IsRewardedVideoAvailable() { return State().adapter && State().adapter->IsRewardVideoAvailable(); }

// onClosed may run before this returns, when nothing is available, or later from the adapter.
void AdService::ShowRewardedVideo(RewardCallback onClosed) {
  Hook(ShowKind::RewardedVideo);
  AdNetworkAdapter* a = State().adapter.get();
  if (a && a->IsRewardVideoAvailable()) {
    a->ShowRewardVideo(std::move(onClosed));
    return;
  }
  // Nothing to show: the caller hears so at once rather than never.
  if (onClosed) onClosed(false, "");
}

void AdService::ShowRewardedVideo(const std::string& network, std::function<void(bool)> onClosed) {
  Hook(ShowKind::RewardedVideo);
  AdNetworkAdapter* a = State().adapter.get();
  if (a && a->name() == network && a->IsRewardVideoAvailable()) {
    a->ShowRewardVideo([onClosed](bool completed, std::string) {
      if (onClosed) onClosed(completed);
    });
    return;
  }
  if (onClosed) onClosed(false);
}

bool AdService::IsAppOpenAdAvailable() { return State().appOpenAvailable && State().appOpenAvailable(); }

void AdService::ShowAppOpenAd() {
  if (IsAppOpenAdAvailable()) State().appOpenShow();
}

// Set both together: ShowAppOpenAd tests `available` but calls `show` untested.
void AdService::SetAppOpenProvider(std::function<bool()> available, std::function<void()> show) {
  State().appOpenAvailable = std::move(available);
  State().appOpenShow = std::move(show);
}

// Remembered without an adapter too, but a later Initialize sets both values from its own argument
// or the setting.
void AdService::UpdateConsent(ConsentAnswer consent, ConsentAnswer ccpaConsent) {
  ServiceState& s = State();
  s.consent = consent;
  s.ccpa = ccpaConsent;
  if (s.adapter) s.adapter->UpdateConsent(consent, ccpaConsent);
}

ConsentAnswer AdService::consent() { return State().consent; }

void AdService::SetShowRequestHook(std::function<void(ShowKind)> hook) { State().hook = std::move(hook); }

// The service keeps ownership, so a pointer taken here must not be used after Reset.
AdNetworkAdapter* AdService::adapter() { return State().adapter.get(); }

}  // namespace gw
