/*
 * Polls the ad service and copies its answer onto the Image, the Button and the child objects,
 * leaving its own object active so that the polling can go on.
 */
#include "platform/ui/video_button_gate.h"

#include "platform/game_object.h"
#include "platform/services/ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gw {

void VideoButtonGate::Describe(Reflection<VideoButtonGate>&) {}
GW_REGISTER_COMPONENT(VideoButtonGate)

void VideoButtonGate::Update() {
  const bool ready = AdService::IsRewardedVideoAvailable();
  if (Image* image = GetComponent<Image>()) image->SetEnabled(ready);
  if (Button* button = GetComponent<Button>()) button->SetEnabled(ready);
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(ready);
}

}  // namespace gw
