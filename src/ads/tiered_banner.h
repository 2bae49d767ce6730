#pragma once
// One banner placement over three ad units tried in order, high, medium, then the all (low)
// tier: the view, the failure flags and the caller's result callback. The medium rectangle
// placer and the ad service's own banner each keep one.
//
// A failed tier is skipped for `kTierRest` and then tried again (a failed load at start does
// not sink the placement to the lowest tier for the run); a failed lowest tier backs off,
// 30 s doubling up to 5 min, so show requests do not reload it each time. A hide while a load
// is pending is kept and applied when the view arrives; a caller hears whether the view is on
// screen only from the view's own loaded or failed event, and a caller whose request is
// replaced by a newer one hears "not shown".
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ad_network.h"
#include "platform/services/ad_network_adapter.h"
#include "platform/services/ad_types.h"

namespace gw {

struct BannerTexts {
  std::array<std::string, kAdTiers> reuse;      // debug log + unit, when a loaded view is shown again
  std::array<std::string, kAdTiers> failError;  // always, + the error's text
  std::array<std::string, kAdTiers> failInfo;   // always, + the response info's text
};

class TieredBanner {
 public:
  using DisplayResultFn = AdNetworkAdapter::DisplayResult;
  struct View {
    AdSize size;
    AdScreenPosition where;
  };
  // Which view a request builds; none for a position this placement does not serve.
  using ViewRule = std::function<std::optional<View>(BannerPosition, BannerType)>;

  static constexpr double kTierRest = 60.0;
  static constexpr double kLowBackOffFirst = 30.0;
  static constexpr double kLowBackOffMost = 300.0;

  TieredBanner(BannerTexts texts, ViewRule rule);
  ~TieredBanner();

  // Fields as the placers name them.
  AdNetwork::AdId bannerAdView = 0;
  bool debug = false;
  bool forceReload = false;
  bool highFail = false;
  bool medFail = false;
  BannerPosition position = BannerPosition::BottomLeft;
  BannerType bannerType = BannerType::Standard;
  DisplayResultFn DisplayResult;
  std::array<std::string, kAdTiers> units;
  std::function<AdRequest()> request;  // the request a load sends (none: no extras)

  void Show(BannerPosition pos, BannerType type, DisplayResultFn result);
  void Hide();
  // Loads a tier's view now (the tier's own flag is cleared as its load starts).
  void Load(AdTier t, BannerPosition pos, BannerType type);
  // Hides, answers a pending caller "not shown" and destroys the view.
  void Drop();
  bool loaded() const;
  AdTier tier() const;  // the tier the next request asks

 private:
  void Load(AdTier t);
  void OnEvent(AdTier t, const AdEvent& e);
  void Answer(bool shown);
  void Keep(DisplayResultFn result);
  void DestroyView();

  BannerTexts texts_;
  ViewRule rule_;
  AdTier viewTier_ = AdTier::High;
  bool wantShown_ = false;
  double highFailAt_ = 0, medFailAt_ = 0;
  int lowFailsInRow_ = 0;
  double lowRetryAt_ = 0;
};

}  // namespace gw
