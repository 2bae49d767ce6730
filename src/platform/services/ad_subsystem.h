#pragma once
// Gives a run its ad services: the ad network stand-in with its settings, pumped at the start of
// every frame so its events reach the game on the main thread at a frame boundary; the mediation
// service's per-frame and focus calls; the banner cards; the on-screen debug log when the ad
// settings ask for it. Going away ends the service for the run.
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/services/ad_banner_painter.h"
#include "platform/services/ad_network.h"

namespace gw {

class AdSubsystem : public Subsystem {
 public:
  explicit AdSubsystem(AdSettings settings);
  ~AdSubsystem() override;

  AdNetwork& network() { return network_; }

  void BeginFrame() override;
  void ApplicationFocus(bool focused) override;

 private:
  // With the settings' `debug` on, the on-screen log the ad components write to.
  void KeepDebugOverlay();
  AdNetwork network_;
  Ref<GameObject> debugOverlay_;
  AdBannerPainter painter_;
};

}  // namespace gw
