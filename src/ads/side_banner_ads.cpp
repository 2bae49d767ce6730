/*
 * Wraps one tiered banner in a scene component that survives scene changes and is reached through
 * a static pointer. Awake builds the banner and fills empty unit ids from the network's settings.
 * Each show or load request first copies the component's public fields into the banner, so edits
 * to them count from the next request. Tier choice, waiting times and result callbacks are left to
 * the banner.
 */
#include "ads/side_banner_ads.h"

#include "platform/engine.h"

namespace gw {

SideBannerAds* SideBannerAds::Instance = nullptr;

namespace {

// Adaptive and Smart are requested at BottomLeft yet build their views at the top. Another
// position gives no view: the banner has by then destroyed its current view and answers "not
// shown".
std::optional<TieredBanner::View> MrecView(BannerPosition position, BannerType type) {
  if (position != BannerPosition::BottomLeft) return std::nullopt;
  switch (type) {
    case BannerType::Adaptive: return TieredBanner::View{AdSize::AnchoredAdaptive, AdScreenPosition::Top};
    case BannerType::Smart: return TieredBanner::View{AdSize::SmartBanner, AdScreenPosition::Top};
    case BannerType::Standard: return TieredBanner::View{AdSize::MediumRectangle, AdScreenPosition::BottomLeft};
  }
  return std::nullopt;
}

BannerTexts MrecTexts() {
  BannerTexts t;
  t.reuse = {"Admob Show high mrec", "Admob Show med mrec", "Admob Show low mrec"};
  t.failError = {"Admob Banner High fail -> Load error string: ", "Admob Banner Med Fail -> Load error string: ",
                 "Admob Banner Low fail -> Load error string: "};
  t.failInfo.fill("Admob Banner -> Response info: ");
  return t;
}

}  // namespace

void SideBannerAds::Describe(Reflection<SideBannerAds>& r) {
  r.field("debug", &SideBannerAds::debug)
      .field("forceReload", &SideBannerAds::forceReload)
      .field("bannerIdHigh", &SideBannerAds::bannerIdHigh)
      .field("bannerIdMedium", &SideBannerAds::bannerIdMedium)
      .field("bannerIdAll", &SideBannerAds::bannerIdAll)
      .method("ShowBannerMRECT", &SideBannerAds::ShowBannerMRECT)
      .method("HideBannerMRECT", &SideBannerAds::HideBannerMRECT);
}

void SideBannerAds::Awake() {
  if (Instance && Instance != this) {
    Destroy(gameObject());  // the run's placer is already there
    // Returning here leaves this copy's banner_ null, which is why showing, hiding and the
    // availability check test it.
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
  banner_ = std::make_unique<TieredBanner>(MrecTexts(), MrecView);
  if (AdNetwork* n = AdNetwork::Current()) {
    const AdSettings& s = n->settings();
    // An id set on the component wins over the settings. Without a network at this moment the
    // fields keep what they hold.
    if (bannerIdHigh.empty()) bannerIdHigh = s.Unit(AdFormat::MediumRectangle, AdTier::High);
    if (bannerIdMedium.empty()) bannerIdMedium = s.Unit(AdFormat::MediumRectangle, AdTier::Medium);
    if (bannerIdAll.empty()) bannerIdAll = s.Unit(AdFormat::MediumRectangle, AdTier::Low);
    debug = debug || s.debug;
  }
}

void SideBannerAds::OnDestroy() {
  // A duplicate destroyed in Awake also comes through here; the comparison keeps it from clearing
  // the first copy's registration.
  if (Instance == this) Instance = nullptr;
}

void SideBannerAds::Sync() {
  banner_->debug = debug;
  banner_->forceReload = forceReload;
  banner_->units = {bannerIdHigh, bannerIdMedium, bannerIdAll};
}

// The request keeps the callback of the one before it, if any.
void SideBannerAds::ShowBannerMRECT() { ShowBanner(BannerPosition::BottomLeft, BannerType::Standard, nullptr); }

void SideBannerAds::HideBannerMRECT() {
  if (banner_) banner_->Hide();
}

void SideBannerAds::ShowBanner(BannerPosition position, BannerType bannerType, TieredBanner::DisplayResultFn DisplayResult) {
  if (!banner_) return;
  // Must precede Show, which reads the units and forceReload when it decides between reusing the
  // view and loading anew.
  Sync();
  banner_->Show(position, bannerType, std::move(DisplayResult));
}

void SideBannerAds::LoadBannerHigh(BannerPosition position, BannerType bannerType) {
  Sync();
  banner_->Load(AdTier::High, position, bannerType);
}

void SideBannerAds::LoadBannerMedium(BannerPosition position, BannerType bannerType) {
  Sync();
  banner_->Load(AdTier::Medium, position, bannerType);
}

void SideBannerAds::LoadBannerAll(BannerPosition position, BannerType bannerType) {
  Sync();
  banner_->Load(AdTier::Low, position, bannerType);
}

// True as soon as a view exists, even while its load is pending; the banner's loaded() is the
// stricter test.
bool SideBannerAds::IsBannerAdAvailable() const { return banner_ && banner_->bannerAdView != 0; }

}  // namespace gw

using gw::SideBannerAds;
GW_REGISTER_COMPONENT(SideBannerAds)
