/*
 * Drives the ad network and the ad service from the engine's frame, focus and shutdown calls, and
 * builds the debug log on demand.
 */
#include "platform/services/ad_subsystem.h"

#include "platform/services/ad_service.h"
#include "platform/services/overlay_builder.h"
#include "platform/ui/debug_overlay.h"
#include "platform/time.h"

namespace gw {

AdSubsystem::AdSubsystem(AdSettings settings) : network_(std::move(settings)) {}

// This body runs before the members are destroyed, so network_ still exists while the service
// resets.
AdSubsystem::~AdSubsystem() { AdService::Reset(); }

void AdSubsystem::BeginFrame() {
  KeepDebugOverlay();
  // The pump comes first, so Update runs after whatever it delivered this frame.
  network_.Pump(Time::realtimeSinceStartup);
  AdService::Update();
}

void AdSubsystem::KeepDebugOverlay() {
  if (!network_.settings().debug || debugOverlay_) return;
  GameObject* root = overlay::Root("AdDebugLog");
  GameObject* area = overlay::Child(root, "Lines", {0, 0}, {0.5f, 1}, {8, -8}, {-16, -16}, {0, 1});
  area->AddComponent<DebugOverlay>()->show = true;
  debugOverlay_ = root;
}

void AdSubsystem::ApplicationFocus(bool focused) { AdService::OnApplicationFocus(focused); }

}  // namespace gw
