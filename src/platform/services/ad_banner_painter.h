#pragma once
// Draws the ad network stand-in's visible banner views as placeholder cards marked "Ad", over the
// game's canvases. A view sits at its screen position in its size (density-independent pixels,
// one of them a 540th of the screen height); where that would cover a control the player can
// press now (a button, slider or joystick not under a panel's backdrop) the card slides along its edge to the nearest clear spot, and where
// none is clear it is not drawn. Nothing is drawn while a full-screen ad is up.
#include <optional>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/ui/ui_rect.h"

namespace gw {

class AdBannerPainter {
 public:
  AdBannerPainter();
  ~AdBannerPainter();
  AdBannerPainter(const AdBannerPainter&) = delete;
  AdBannerPainter& operator=(const AdBannerPainter&) = delete;

  // Screen pixels per density-independent pixel.
  static float DpScale();
  // Where a view is drawn now, given the rects of the controls on screen.
  static std::optional<ScreenRect> Place(const AdNetwork::BannerView& view, const std::vector<ScreenRect>& controls);
  // The rects of the game's controls on screen now.
  static std::vector<ScreenRect> ControlRects();

  void Paint() const;

 private:
  int painter_ = 0;
};

}  // namespace gw
