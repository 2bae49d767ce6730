#pragma once
// What the game and the ad network stand-in say to each other: formats, tiers, banner places and
// sizes, request extras and the events an ad reports.
#include <map>
#include <string>

namespace gw {

// The ad service's banner positions and types, with the values the game stores and binds.
enum class BannerPosition { Top = 0, BottomLeft = 1, Bottom = 2, TopRight = 3, TopLeft = 4 };
enum class BannerType { Standard = 0, Smart = 1, Adaptive = 2 };

enum class AdFormat { Banner, MediumRectangle, Interstitial, SplashInterstitial, Rewarded, AppOpen };
enum class AdTier { High = 0, Medium = 1, Low = 2 };
constexpr int kAdTiers = 3;

// Sizes a banner view can be built with, in density-independent pixels.
enum class AdSize { Banner, MediumRectangle, SmartBanner, AnchoredAdaptive };
// Where the network draws a banner view.
enum class AdScreenPosition { Top, Bottom, TopRight, BottomLeft };

// Key-value extras sent with a load ("npa", "rdp", ...).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// Impression and Paid follow Opened for every full-screen ad the network puts on screen.
enum class AdEventKind { Loaded, FailedToLoad, Opened, Impression, Paid, RewardEarned, Closed, FailedToShow };

struct AdEvent {
  AdEventKind kind;
  std::string error;         // failures: the error's text form
  std::string responseInfo;  // failures to load: the response info's text form
  std::string currency{};    // paid: the currency code of the value
  long long valueMicros = 0; // paid: what the impression earned, in millionths of the currency
};

const char* ToString(AdFormat format);
const char* ToString(AdTier tier);
const char* ToString(AdEventKind kind);

}  // namespace gw
