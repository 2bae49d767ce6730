/*
 * Keeps the ads in a map by id and moves them through Empty, Loading, Loaded and, for full-screen
 * ads, Spent. Load posts a job to the worker, whose second callback, run by Pump, looks the ad up
 * again and settles the result; Show opens an AdScreen, which reports back through ScreenEvent.
 * Events caused by such calls pass through Queue and reach Deliver in a later Pump. Callbacks
 * carry ids instead of references, because the ad may be gone by then.
 */
#include "platform/services/ad_network.h"

#include <spdlog/spdlog.h>

#include <array>
#include <memory>

#include "platform/services/ad_screen.h"
#include "platform/time.h"

namespace gw {

namespace {

AdNetwork* gCurrent = nullptr;

// Made-up advertisers for the placeholder cards.
constexpr std::array<const char*, 6> kAdvertisers = {
    "Hartmann Cement - strong from the first pour", "RoadKing Tyres - grip on every site",
    "Bricks & More - order by the pallet",           "SafeStep Boots - steel toe, all day",
    "Crane Rentals North - booked in an hour",       "SiteCoffee - the first shift's best friend"};

bool FullScreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MediumRectangle; }

}  // namespace

AdNetwork::AdNetwork(AdSettings settings) : settings_(std::move(settings)) { gCurrent = this; }

// A newer network may have taken over gCurrent by now; the test keeps this one from clearing it.
AdNetwork::~AdNetwork() {
  if (gCurrent == this) gCurrent = nullptr;
}

AdNetwork* AdNetwork::Current() { return gCurrent; }

void AdNetwork::Initialize(std::function<void(std::string)> done) {
  // Shared by the worker's part, which writes it, and the main-thread part, which reads it
  // afterwards.
  auto states = std::make_shared<std::string>();
  worker_.Post(
      Time::realtimeSinceStartup + settings_.initLatency, [states] { *states = "GoogleMobileAds: Ready"; },
      [this, states, done = std::move(done)] {
        initialized_ = true;
        if (done) done(*states);
      });
}

AdNetwork::AdId AdNetwork::Create(AdFormat format, const std::string& unit) {
  // Ids start at 1 and are not reused: 0 stays free to mean no ad in showing_, and a late event
  // cannot reach a newer ad.
  AdId id = nextId_++;
  Ad a;
  a.format = format;
  a.unit = unit;
  ads_[id] = std::move(a);
  return id;
}

AdNetwork::AdId AdNetwork::CreateBannerView(const std::string& unit, AdSize size, AdScreenPosition position) {
  AdId id = Create(size == AdSize::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner, unit);
  ads_[id].size = size;
  ads_[id].position = position;
  return id;
}

void AdNetwork::Subscribe(AdId ad, Listener listener) {
  if (auto it = ads_.find(ad); it != ads_.end()) it->second.listener = std::move(listener);
}

void AdNetwork::Unsubscribe(AdId ad) {
  if (auto it = ads_.find(ad); it != ads_.end()) it->second.listener = nullptr;
}

void AdNetwork::Load(AdId ad, AdRequest request) {
  auto it = ads_.find(ad);
  if (it == ads_.end()) return;
  Ad& a = it->second;
  a.state = State::Loading;
  // A reload takes a shown banner off the screen until the new answer fills.
  a.visible = false;
  int serial = ++a.loadSerial;
  ++loadsPerUnit_[a.unit];
  lastRequest_[a.unit] = std::move(request);

  AdUnitProfile profile;
  bool known = settings_.ProfileOf(a.unit, &profile);
  // A unit missing from the settings still goes through the worker and then fails, with code 1
  // where a known unit without fill gives code 3.
  if (!known) profile.fill = false;
  // The network's side of the answer is worked out off the main thread.
  struct Answer {
    bool filled = false;
    std::string creative, error, responseInfo;
  };
  auto answer = std::make_shared<Answer>();
  // Copied, so that the worker does not read ads_ while the main thread may be changing it.
  std::string unit = a.unit;
  int creativeIndex = loadsPerUnit_[a.unit];
  worker_.Post(
      Time::realtimeSinceStartup + profile.latency,
      [answer, known, profile, unit, creativeIndex] {
        answer->filled = profile.fill;
        if (profile.fill) {
          // The load count rotates the adverts: a 10-character unit gets (10 + 1) % 6 = 5 on its
          // first load and (10 + 2) % 6 = 0 on its second.
          answer->creative = kAdvertisers[(unit.size() + creativeIndex) % kAdvertisers.size()];
        } else {
          answer->error = known ? "Code: 3, Message: No fill." : "Code: 1, Message: Invalid ad unit id " + unit + ".";
          answer->responseInfo = "{ \"Response ID\": null, \"Mediation Adapter Class Name\": \"\", \"Ad unit\": \"" + unit + "\" }";
        }
      },
      [this, ad, serial, answer, validFor = profile.validFor] {
        auto it = ads_.find(ad);
        if (it == ads_.end() || it->second.loadSerial != serial) return;  // destroyed or reloaded meanwhile
        Ad& a = it->second;
        if (answer->filled) {
          a.state = State::Loaded;
          a.creative = answer->creative;
          a.expiresAt = Time::realtimeSinceStartup + validFor;
          a.visible = !FullScreen(a.format);  // a banner view shows itself when its load completes
          // State and visibility are settled before the listener runs, so it can call Show at
          // once. It may also destroy the ad, so `a` must not be used after this.
          Deliver(ad, {AdEventKind::Loaded, "", ""});
        } else {
          a.state = State::Empty;
          Deliver(ad, {AdEventKind::FailedToLoad, answer->error, answer->responseInfo});
        }
      });
}

// Goes by state alone: expiry is first noticed in Show, so an ad past expiresAt still counts as
// loaded here.
bool AdNetwork::IsLoaded(AdId ad) const {
  auto it = ads_.find(ad);
  return it != ads_.end() && it->second.state == State::Loaded;
}

void AdNetwork::Show(AdId ad) {
  auto it = ads_.find(ad);
  if (it == ads_.end()) return;
  Ad& a = it->second;
  if (!FullScreen(a.format)) {
    if (a.state == State::Loaded) a.visible = true;
    return;
  }
  if (a.state != State::Loaded) {
    Queue(ad, {AdEventKind::FailedToShow, "The ad is not ready to be shown.", ""});
    return;
  }
  if (Time::realtimeSinceStartup >= a.expiresAt) {
    a.state = State::Spent;
    Queue(ad, {AdEventKind::FailedToShow, "The ad has expired and can no longer be shown.", ""});
    return;
  }
  // The refused ad stays Loaded and can be shown later, unlike the expired one above.
  if (showing_) {
    Queue(ad, {AdEventKind::FailedToShow, "An ad is already showing.", ""});
    return;
  }
  // Spent before it opens: one load gives one showing, and another needs a new Load.
  a.state = State::Spent;
  OpenScreen(ad, a);
  Queue(ad, {AdEventKind::Opened, "", ""});
  Queue(ad, {AdEventKind::Impression, "", ""});
  Queue(ad, {AdEventKind::Paid, "", "", settings_.paidCurrency, settings_.paidMicros[int(a.format)]});
}

void AdNetwork::OpenScreen(AdId ad, const Ad& a) {
  showing_ = ad;
  const AdScreenTiming& timing = a.format == AdFormat::Rewarded ? settings_.rewardedScreen
                                 : a.format == AdFormat::AppOpen ? settings_.appOpenScreen
                                                                 : settings_.interstitialScreen;
  AdScreen::Open(ad, a.format, timing, a.creative);
}

void AdNetwork::Hide(AdId ad) {
  if (auto it = ads_.find(ad); it != ads_.end()) it->second.visible = false;
}

void AdNetwork::Destroy(AdId ad) {
  // CloseAll reports nothing, so no Closed event comes from here; events already queued find no
  // entry and are dropped in Deliver.
  if (showing_ == ad) AdScreen::CloseAll();
  if (showing_ == ad) showing_ = 0;
  ads_.erase(ad);
}

void AdNetwork::ScreenEvent(AdId ad, AdEventKind kind) {
  // Cleared now though the event waits for Pump, so a Closed listener can already show the next
  // ad.
  if (kind == AdEventKind::Closed && showing_ == ad) showing_ = 0;
  Queue(ad, {kind, "", ""});
}

void AdNetwork::Queue(AdId ad, AdEvent event) {
  worker_.Post(Time::realtimeSinceStartup, nullptr, [this, ad, event = std::move(event)] { Deliver(ad, event); });
}

// The listener is looked up at delivery, so one subscribed after the event was queued still gets
// it.
void AdNetwork::Deliver(AdId ad, const AdEvent& event) {
  auto it = ads_.find(ad);
  if (it == ads_.end() || !it->second.listener) return;
  Listener listener = it->second.listener;  // a handler may destroy its own ad
  listener(event);
}

void AdNetwork::Pump(double now) { worker_.Pump(now); }

std::vector<AdNetwork::BannerView> AdNetwork::VisibleBanners() const {
  std::vector<BannerView> out;
  for (const auto& [id, a] : ads_)
    if (a.visible && !FullScreen(a.format)) out.push_back({id, a.size, a.position, a.unit, a.creative});
  return out;
}

int AdNetwork::LoadsOf(const std::string& unit) const {
  auto it = loadsPerUnit_.find(unit);
  return it == loadsPerUnit_.end() ? 0 : it->second;
}

// Points into the map; the next Load of the same unit overwrites what it points to.
const AdRequest* AdNetwork::LastRequestOf(const std::string& unit) const {
  auto it = lastRequest_.find(unit);
  return it == lastRequest_.end() ? nullptr : &it->second;
}

std::string AdNetwork::UnitOf(AdId ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? std::string() : it->second.unit;
}

}  // namespace gw
