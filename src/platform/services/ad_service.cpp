#include "platform/services/ad_service.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace gw {

namespace {
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}
void Record(const std::string& what) {
  Log().push_back(what);
  spdlog::debug("ad service: {}", what);
}
const char* Name(BannerPosition p) {
  switch (p) {
    case BannerPosition::Top: return "top";
    case BannerPosition::Bottom: return "bottom";
    case BannerPosition::TopLeft: return "top-left";
    case BannerPosition::TopRight: return "top-right";
    case BannerPosition::BottomLeft: return "bottom-left";
    case BannerPosition::BottomRight: return "bottom-right";
    case BannerPosition::Center: return "center";
  }
  return "?";
}
const char* Name(BannerType t) {
  switch (t) {
    case BannerType::Standard: return "standard";
    case BannerType::MediumRectangle: return "medium rectangle";
    case BannerType::Adaptive: return "adaptive";
  }
  return "?";
}
}  // namespace

void AdService::ShowBanner(BannerPosition position, BannerType type) {
  Record(std::string("show ") + Name(type) + " banner at " + Name(position) + ": not ready");
}
void AdService::HideBanner(BannerType type) { Record(std::string("hide ") + Name(type) + " banner"); }
bool AdService::IsRewardedVideoAvailable() {
  Record("rewarded video available? no");
  return false;
}
void AdService::ShowRewardedVideo(RewardCallback onClosed) {
  Record("show rewarded video: not ready");
  if (onClosed) onClosed(false, "");
}
bool AdService::IsInterstitialAvailable() {
  Record("interstitial available? no");
  return false;
}
void AdService::ShowInterstitial() { Record("show interstitial: not ready"); }
bool AdService::IsAppOpenAdAvailable() {
  Record("app-open ad available? no");
  return false;
}
void AdService::ShowAppOpenAd() { Record("show app-open ad: not ready"); }

const std::vector<std::string>& AdService::requests() { return Log(); }
void AdService::ClearRequests() { Log().clear(); }

}  // namespace gw
