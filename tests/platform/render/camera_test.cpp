// Several cameras at once: drawing order by depth, switching off, viewport rectangles.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace gw::test {
namespace {

class CameraTest : public RenderTest {
 protected:
  // Such a camera needs no scene objects: its clear colour fills its whole rectangle, so the
  // colour of a pixel tells which camera drew there last.
  Camera* SolidCamera(const std::string& name, Color clear, float depth) {
    GameObject* go = engine().CreateObject(name);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = ClearFlags::SolidColor;
    cam->clearColor = clear;
    cam->depth = depth;
    return cam;
  }
  // Averages a patch 1% of the image wide and high, with its corner at the given fractions, so
  // tests do not depend on the frame's resolution.
  static Vector3 Pixel(const PixelImage& img, float fx, float fy) { return MeanColor(img, fx, fy, fx + 0.01f, fy + 0.01f); }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

struct DepthCase {
  float redDepth, greenDepth;
  Vector3 expected;
};

class CameraDepthTest : public CameraTest, public ::testing::WithParamInterface<DepthCase> {};

// Red is created first in every case, so the cases where red wins, such as depths 1 and 0, show
// that depth and not creation order decides. Negative depths compare the same way: -2 is drawn
// after -5 and covers it.
TEST_P(CameraDepthTest, TheDeeperCameraDrawsLastAndCoversTheOther) {
  SolidCamera("Red", kRed, GetParam().redDepth);
  SolidCamera("Green", kGreen, GetParam().greenDepth);
  EXPECT_EQ(Pixel(Frame(), 0.5f, 0.5f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, CameraDepthTest,
                         ::testing::Values(DepthCase{0, 1, {0, 255, 0}}, DepthCase{1, 0, {255, 0, 0}},
                                           DepthCase{-5, -2, {0, 255, 0}}, DepthCase{3, -1, {255, 0, 0}}));

enum class SwitchOff { Component, Object };
class CameraSwitchTest : public CameraTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(CameraSwitchTest, ASwitchedOffCameraDrawsNothingAndDrawsAgainWhenSwitchedOn) {
  Camera* cam = SolidCamera("Red", kRed, 0);
  // The two ways are disabling only the camera component and deactivating the whole object; both
  // must have the same effect and be reversible.
  auto off = [&](bool value) {
    if (GetParam() == SwitchOff::Component) cam->SetEnabled(!value);
    else cam->gameObject()->SetActive(!value);
  };
  off(true);
  PixelImage img = Frame();
  // With its only camera off, the frame must come out black, not keep an earlier picture.
  EXPECT_EQ(MeanColor(img, 0, 0, 1, 1), Vector3(0, 0, 0));
  off(false);
  EXPECT_EQ(MeanColor(Frame(), 0, 0, 1, 1), Vector3(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Ways, CameraSwitchTest, ::testing::Values(SwitchOff::Component, SwitchOff::Object));

TEST_F(CameraTest, ACameraDrawsOnlyInsideItsViewportRectangle) {
  Camera* cam = SolidCamera("Right half", kRed, 0);
  // The values are x, y, width and height as fractions of the frame. The checks stop at 0.49 and
  // start at 0.51 so that the edge column at 0.5 cannot blur the means.
  cam->rect = {0.5f, 0, 0.5f, 1};
  PixelImage img = Frame();
  EXPECT_EQ(MeanColor(img, 0, 0, 0.49f, 1), Vector3(0, 0, 0));
  EXPECT_EQ(MeanColor(img, 0.51f, 0, 1, 1), Vector3(255, 0, 0));
}

TEST_F(CameraTest, ADepthOnlyCameraDrawsItsObjectsOverTheEarlierCamerasPicture) {
  SolidCamera("Back", kBlue, 0);
  GameObject* front = engine().CreateObject("Front");
  // Stands 5 units from the box along z, so the box lands in the middle of the picture.
  front->transform().localPosition = Vector3(0, 0, -10);
  auto* cam = front->AddComponent<Camera>();
  // Only depth is cleared, so the blue already drawn by the camera at depth 0 stays wherever no
  // object covers it.
  cam->clearFlags = ClearFlags::DepthOnly;
  cam->depth = 1;
  GameObject* box = engine().CreateObject("Box");
  box->transform().localPosition = Vector3(0, 0, -5);
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = Primitives::Get("box");
  r->material = std::make_shared<Material>();
  // Without lighting the colour reaches the frame as set, which allows an exact comparison with
  // 255, 255, 0.
  r->material->unlit = true;
  r->material->color = Color(1, 1, 0, 1);
  PixelImage img = Frame();
  EXPECT_EQ(Pixel(img, 0.5f, 0.5f), Vector3(255, 255, 0));
  // Near the corner the box does not reach, so the blue there shows that the second camera left
  // the colours alone.
  EXPECT_EQ(Pixel(img, 0.05f, 0.05f), Vector3(0, 0, 255));
}

}  // namespace
}  // namespace gw::test
