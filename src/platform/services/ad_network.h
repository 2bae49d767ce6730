#pragma once
// The ad network's mobile SDK, as a stand-in that really behaves like one: a load goes out to the
// "network" (a worker thread), and after the unit's latency on the engine's real-time clock it
// fills or fails as the settings say. Every event an ad reports (loaded, failed to load, opened,
// reward earned, closed, failed to show) is queued and reaches its listener on the main thread
// when the engine pumps the network at the start of a frame, never inside the call that caused
// it. Full-screen ads run in an ad panel over the game (AdScreen); banner views are drawn as
// placeholder cards (AdBannerPainter).
//
// One listener per ad stands for the SDK's per-event handlers: subscribing replaces it,
// unsubscribing drops it, and events of a destroyed or unsubscribed ad are dropped.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/ad_settings.h"
#include "platform/services/ad_types.h"
#include "platform/services/latent_worker.h"

namespace gw {

class AdNetwork {
 public:
  using AdId = int;
  using Listener = std::function<void(const AdEvent&)>;

  explicit AdNetwork(AdSettings settings);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The network of the running engine; none in a world without ad services.
  static AdNetwork* Current();

  const AdSettings& settings() const { return settings_; }

  // The SDK's start-up; `done` gets the adapters' states once the network answers.
  void Initialize(std::function<void(std::string adapterStates)> done);
  bool initialized() const { return initialized_; }

  AdId Create(AdFormat format, const std::string& unit);
  // The SDK places views at a few fixed spots; the size is what the view is built with.
  AdId CreateBannerView(const std::string& unit, AdSize size, AdScreenPosition position);
  void Subscribe(AdId ad, Listener listener);
  void Unsubscribe(AdId ad);
  void Load(AdId ad, AdRequest request);
  bool IsLoaded(AdId ad) const;
  // Full-screen ads open their panel; banner views become visible again.
  void Show(AdId ad);
  void Hide(AdId ad);
  void Destroy(AdId ad);
  bool Exists(AdId ad) const { return ads_.count(ad) != 0; }

  // Start of a frame: the worker catches up with `now` and the queued events are delivered.
  void Pump(double now);

  // What is on screen and what went out, for the painter, the panel and tests.
  struct BannerView {
    AdId id;
    AdSize size;
    AdScreenPosition position;
    std::string unit;
    std::string creative;
  };
  std::vector<BannerView> VisibleBanners() const;
  bool ShowingFullScreen() const { return showing_ != 0; }
  AdId showing() const { return showing_; }
  // Loads of a unit sent so far in this run, and the request the last one carried.
  int LoadsOf(const std::string& unit) const;
  const AdRequest* LastRequestOf(const std::string& unit) const;
  std::string UnitOf(AdId ad) const;

  // The ad panel reports what the player did.
  void ScreenEvent(AdId ad, AdEventKind kind);

 private:
  enum class State { Empty, Loading, Loaded, Spent };
  struct Ad {
    AdFormat format;
    std::string unit;
    AdSize size = AdSize::Banner;
    AdScreenPosition position = AdScreenPosition::Top;
    Listener listener;
    State state = State::Empty;
    bool visible = false;
    int loadSerial = 0;  // a newer load makes the answer of an older one void
    double expiresAt = 0;
    std::string creative;
  };
  void Queue(AdId ad, AdEvent event);
  void Deliver(AdId ad, const AdEvent& event);
  void OpenScreen(AdId ad, const Ad& a);

  AdSettings settings_;
  LatentWorker worker_;
  std::map<AdId, Ad> ads_;
  std::map<std::string, int> loadsPerUnit_;
  std::map<std::string, AdRequest> lastRequest_;
  AdId nextId_ = 1;
  AdId showing_ = 0;
  bool initialized_ = false;
};

}  // namespace gw
