/*
 * Turns ad formats, tiers and event kinds into text. The format and tier names double as the JSON
 * keys AdSettings::Load looks up, so changing one here also changes what the settings file must
 * contain.
 */
#include "platform/services/ad_types.h"

namespace gw {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumRectangle: return "mrec";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::SplashInterstitial: return "splashInterstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn when a
  // new enumerator is not handled.
  return "?";
}

const char* ToString(AdTier tier) {
  switch (tier) {
    case AdTier::High: return "high";
    case AdTier::Medium: return "medium";
    case AdTier::Low: return "low";
  }
  return "?";
}

const char* ToString(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::FailedToLoad: return "failed to load";
    case AdEventKind::Opened: return "opened";
    case AdEventKind::Impression: return "impression";
    case AdEventKind::Paid: return "paid";
    case AdEventKind::RewardEarned: return "reward earned";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::FailedToShow: return "failed to show";
  }
  return "?";
}

}  // namespace gw
