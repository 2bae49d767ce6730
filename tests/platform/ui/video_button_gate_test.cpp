// Video buttons are there only while a video can be served.
#include <gtest/gtest.h>

#include "platform/services/ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/video_button_gate.h"
#include "test_world.h"

namespace gw::test {
namespace {

TEST(VideoButtonGate, WithNoVideoReadyTheButtonCannotBeSeenOrPressed) {
  TestWorld w;
  GameObject* go = w.Create("SkipVideo");
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  GameObject* label = w.Create("Label", go);
  go->AddComponent<VideoButtonGate>();
  w.Frames(1);
  ASSERT_FALSE(AdService::IsRewardedVideoAvailable());
  // The gate turns off the image and button components and the child object, but not its own
  // object. It has to stay active to be updated, or it could not bring the button back once a
  // video is ready.
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(go->activeSelf()) << "the gate keeps watching";
}

}  // namespace
}  // namespace gw::test
