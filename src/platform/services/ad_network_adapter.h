#pragma once
// One ad network as the mediation service drives it. The game provides the adapter of the
// network it uses; the service owns it from initialisation to the end of the run, and calls it
// every frame and when the application gains or loses the focus.
#include <functional>
#include <string>

#include "platform/services/ad_types.h"

namespace gw {

struct AdPlatformSettings {
  bool debug = false;
  bool directedForChildren = false;
};

// The player's consent answer, as the service keeps it.
enum class ConsentAnswer { NotAsked, Accepted, Refused };

class AdNetworkAdapter {
 public:
  using ClosedCallback = std::function<void(std::string advertiser)>;
  using RewardCallback = std::function<void(bool completed, std::string advertiser)>;
  using DisplayResult = std::function<void(bool shown, BannerPosition position, BannerType type)>;

  virtual ~AdNetworkAdapter() = default;
  virtual std::string name() const = 0;
  virtual void InitializeAds(ConsentAnswer consent, ConsentAnswer ccpaConsent, const AdPlatformSettings& platform) = 0;
  virtual void UpdateConsent(ConsentAnswer consent, ConsentAnswer ccpaConsent) = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(ClosedCallback closed) = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  // `completed` is true only for a video watched to the end; answered once, on the main thread.
  virtual void ShowRewardVideo(RewardCallback done) = 0;
  virtual void ShowBanner(BannerPosition position, BannerType type, DisplayResult result) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerAvailable() = 0;
  virtual void Update() = 0;
  virtual void OnApplicationFocus(bool focused) = 0;
};

}  // namespace gw
