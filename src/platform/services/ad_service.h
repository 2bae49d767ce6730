#pragma once
// The advertising mediation service as the game sees it. Until the ad network stand-in is built
// this answers every request with "not ready" and logs what was asked, so the game's handling of
// a missing ad is what runs.
#include <functional>
#include <string>
#include <vector>

namespace gw {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerType { Standard, MediumRectangle, Adaptive };

class AdService {
 public:
  using RewardCallback = std::function<void(bool completed, std::string advertiser)>;

  static void ShowBanner(BannerPosition position, BannerType type);
  static void HideBanner(BannerType type);
  static bool IsRewardedVideoAvailable();
  // The callback runs on the main thread once the video closes.
  static void ShowRewardedVideo(RewardCallback onClosed);
  static bool IsInterstitialAvailable();
  static void ShowInterstitial();
  static bool IsAppOpenAdAvailable();
  static void ShowAppOpenAd();

  // What was asked, newest last (tests and the debug overlay read it).
  static const std::vector<std::string>& requests();
  static void ClearRequests();
};

}  // namespace gw
