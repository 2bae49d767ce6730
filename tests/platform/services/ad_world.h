#pragma once
// A test world with the ad services running: the UI on a 1280x720 screen and the ad network
// stand-in with settings written in the test (every unit fills unless told otherwise).
#include <memory>
#include <string>

#include "platform/services/ad_service.h"
#include "platform/services/ad_subsystem.h"
#include "platform/ui/debug_overlay.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_world.h"

namespace gw::test {

inline AdSettings TestAdSettings() {
  AdSettings s;
  const char* formats[] = {"banner", "mrec", "interstitial", "splash", "rewarded", "appopen"};
  const char* tiers[] = {"high", "medium", "low"};
  for (int f = 0; f < 6; ++f)
    for (int t = 0; t < kAdTiers; ++t) {
      s.units[f][t] = std::string(formats[f]) + "-" + tiers[t];
      s.profiles[f][t] = AdUnitProfile{true, 1.0, 3600};
    }
  s.testAppOpenUnit = "appopen-test";
  s.initLatency = 0.5;
  s.interstitialScreen = {5, 3};
  s.rewardedScreen = {15, 5};
  s.appOpenScreen = {4, 1};
  return s;
}

struct AdWorld : UiWorld {
  AdSubsystem* ads;

  explicit AdWorld(AdSettings settings = TestAdSettings()) {
    ads = engine.AddSubsystem(std::make_unique<AdSubsystem>(std::move(settings)));
  }
  AdNetwork& network() { return ads->network(); }
  AdSettings& settings() { return const_cast<AdSettings&>(network().settings()); }
  void SetFill(AdFormat f, AdTier t, bool fill) { settings().profiles[int(f)][int(t)].fill = fill; }
  // Presses the ad panel's close button as a player would.
  std::string CloseAd() {
    std::string why = UiSystem::Click("/AdScreen/Close");
    Frames(1);
    return why;
  }
};

}  // namespace gw::test
