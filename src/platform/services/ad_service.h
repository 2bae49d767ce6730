#pragma once
// The advertising mediation service as the game sees it: initialise once per run, banners at a
// position and type, interstitials and rewarded videos with their callbacks, availability
// queries. It routes every request to the ad network adapter it was initialised with; before
// that (or in a world without ad services) nothing is available and a rewarded show answers
// "not completed" at once.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_network_adapter.h"
#include "platform/services/ad_types.h"

namespace gw {

class AdService {
 public:
  using ClosedCallback = AdNetworkAdapter::ClosedCallback;
  using RewardCallback = AdNetworkAdapter::RewardCallback;
  enum class ShowKind { Interstitial, RewardedVideo };

  // Once per run; later calls are ignored (the scene that calls it may be entered again). `answered`
  // is what the player told the game about consent; not asked leaves the settings' answer.
  static void Initialize(std::unique_ptr<AdNetworkAdapter> adapter, ConsentAnswer answered = ConsentAnswer::NotAsked);
  static bool initialized();
  // Called by the engine's ad subsystem: every frame, on focus changes, and when it goes away.
  static void Update();
  static void OnApplicationFocus(bool focused);
  static void Reset();

  static void ShowBanner(BannerPosition position, BannerType type);
  static void HideBanner();
  static bool IsBannerAvailable();

  static bool IsInterstitialAvailable();
  static void ShowInterstitial(ClosedCallback onClosed = nullptr);
  // From a named network: only that network's adapter, and no show-request hook.
  static void ShowInterstitial(const std::string& network, ClosedCallback onClosed);

  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo(RewardCallback onClosed);
  static void ShowRewardedVideo(const std::string& network, std::function<void(bool completed)> onClosed);

  // The service's app-open ad, kept by whichever component provides it.
  static bool IsAppOpenAdAvailable();
  static void ShowAppOpenAd();
  static void SetAppOpenProvider(std::function<bool()> available, std::function<void()> show);

  // The player's answers; the adapter reloads with the new request extras.
  static void UpdateConsent(ConsentAnswer consent, ConsentAnswer ccpaConsent);
  static ConsentAnswer consent();

  // Runs before the service decides anything: on every interstitial request without a named
  // network, and on every rewarded request.
  static void SetShowRequestHook(std::function<void(ShowKind)> hook);

  static AdNetworkAdapter* adapter();
};

}  // namespace gw
