#pragma once
// The ad network stand-in's settings (data/settings/ads.json): the ad unit ids of every format
// and tier, how the network answers each of them (fill or fail, latency, how long a loaded ad
// stays valid), and how long the full-screen ads run. `--ads fill|empty|flaky` overrides the
// fill answers for a run.
#include <filesystem>
#include <string>

#include "platform/services/ad_types.h"

namespace gw {

enum class AdFillOverride { None, Fill, Empty, Flaky };

struct AdUnitProfile {
  bool fill = true;
  double latency = 1.0;       // seconds of real time from the load to its answer
  double validFor = 3600.0;   // seconds a loaded ad can still be shown
};

struct AdScreenTiming {
  double length = 5.0;         // seconds the ad runs
  double closableAfter = 3.0;  // seconds before the close button shows
};

struct AdSettings {
  bool debug = false;
  AdFillOverride fillOverride = AdFillOverride::None;
  std::string consent = "unknown";  // the player's answer: "unknown", "granted" or "refused"
  bool directedForChildren = false;
  double initLatency = 0.5;
  std::string units[6][kAdTiers];  // by AdFormat and AdTier; app-open uses the high tier only
  std::string testAppOpenUnit;
  AdUnitProfile profiles[6][kAdTiers];
  AdScreenTiming interstitialScreen, rewardedScreen{15.0, 5.0}, appOpenScreen{4.0, 1.0};
  // What one impression of a full-screen ad earns, reported in its paid event.
  std::string paidCurrency = "USD";
  long long paidMicros[6] = {};  // by AdFormat

  const std::string& Unit(AdFormat f, AdTier t) const { return units[int(f)][int(t)]; }
  // The answer the network gives a load of `unit`, with the override applied; false when the
  // unit is none of ours (the network then fails it as an invalid request).
  bool ProfileOf(const std::string& unit, AdUnitProfile* out) const;

  // Reads the file; on a fault the defaults stay and `error` says why.
  static bool Load(const std::filesystem::path& file, AdSettings* out, std::string* error);
  // The installed settings: data/settings/ads.json with the run's override.
  static AdSettings Installed();
  static void SetRunOverride(AdFillOverride o);
  // "fill", "empty", "flaky" → the override; false for anything else.
  static bool ParseOverride(const std::string& text, AdFillOverride* out);
};

}  // namespace gw
