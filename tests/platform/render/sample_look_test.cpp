// Offscreen screenshots of the sample site in both looks, checked for what they show rather than
// against stored pictures.
#include <gtest/gtest.h>

#include "../temp_dir.h"
#include "platform/ui/ui_system.h"
#include "png_read.h"
#include "render_fixture.h"
#include "sample_scene.h"

namespace gw::test {
namespace {

// Takes its pictures through a PNG file instead of reading the frame directly, so the tests judge
// what a saved screenshot shows.
class SampleLookTest : public RenderTest {
 protected:
  // Draws the site in `look` for half a second (the snow gets going) and reads back its screenshot.
  PixelImage Screenshot(Look look) {
    SampleSceneOptions options;
    options.look = look;
    SampleScene::Build(engine(), options);
    world_->Frames(30);
    // Each look has its own file name, so a test that takes both can't read back the wrong
    // picture.
    std::filesystem::path file = folder_.path() / (look == Look::Plain ? "plain.png" : "snow.png");
    EXPECT_TRUE(renderer_->CaptureToPng(file));
    // Clears the site so that a second call in the same test starts from an empty world. Objects a
    // test loaded beforehand go too, so a HUD lasts for one screenshot.
    engine().DestroyAll();
    return ReadPng(file);
  }

  TempDir folder_;
};

// Share of the pixels in a rectangle that satisfy `match`, or 0 for an empty rectangle. Edges are
// fractions from 0 to 1, cut down to whole pixels with the far edge left out: 0.42 to 0.58 of 320
// covers columns 134 to 184. Pixels are indexed without a range check. The plain function pointer
// also takes lambdas that capture nothing.
float ShareOf(const PixelImage& img, float x0, float y0, float x1, float y1, bool (*match)(const uint8_t*)) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n)
      hits += match(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]);
  return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

// The limit on blue rejects white and sky, and the required gap between red and blue rejects dull
// browns: (200, 160, 40) passes, (150, 110, 85) does not.
bool MachineYellow(const uint8_t* p) { return p[0] > 140 && p[1] > 100 && p[2] < 90 && p[0] > p[2] + 80; }

TEST_F(SampleLookTest, PlainFrameShowsBlueSkyGreenGroundAndTheYellowMachine) {
  PixelImage img = Screenshot(Look::Plain);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  // The top eighth or so of the picture holds only sky, and the bottom left corner used below
  // holds only ground.
  Vector3 sky = MeanColor(img, 0, 0, 1, 0.12f);
  EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(Brightness(sky), 120) << "a daylight sky, not the camera's dark clear colour";
  Vector3 ground = MeanColor(img, 0, 0.85f, 0.25f, 1);
  EXPECT_GT(ground.g, ground.r + 10) << "ground " << ground.r << " " << ground.g << " " << ground.b;
  EXPECT_GT(ground.g, ground.b + 10);
  EXPECT_GT(ShareOf(img, 0.42f, 0.4f, 0.58f, 0.6f, MachineYellow), 0.4f);
  // The machine stands out of the frame's middle only: the edges show none of it.
  EXPECT_LT(ShareOf(img, 0, 0.4f, 0.15f, 0.6f, MachineYellow), 0.02f);
}

TEST_F(SampleLookTest, SnowFrameShowsPaleSkyWhiteGroundAndTheYellowMachine) {
  PixelImage img = Screenshot(Look::Snow);
  ASSERT_EQ(img.width, kWidth);
  Vector3 sky = MeanColor(img, 0, 0, 1, 0.12f);
  EXPECT_GT(Brightness(sky), 170);
  Vector3 ground = MeanColor(img, 0, 0.85f, 0.25f, 1);
  EXPECT_GT(Brightness(ground), 190) << "ground " << ground.r << " " << ground.g << " " << ground.b;
  // Brightness alone would accept a strong tint, so red and blue must also lie close together.
  EXPECT_LT(std::abs(ground.r - ground.b), 40) << "snow is white, not coloured";
  EXPECT_GT(ShareOf(img, 0.42f, 0.4f, 0.58f, 0.6f, MachineYellow), 0.4f);
}

TEST_F(SampleLookTest, TheHudTextIsDrawnOverTheSite) {
  // The canvas needs this subsystem to be drawn. The HUD is loaded before Screenshot, which adds
  // the site to the same world and clears both afterwards.
  world_->engine.AddSubsystem(std::make_unique<UiSystem>());
  std::string error = world_->Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 120]},
        {"type": "Image", "color": "#1d2430"}],
       "children": [{"name": "Label", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "LEVEL 12", "fontSize": 64, "bold": true, "color": "#ffffff"}]}]}]}]})");
  ASSERT_EQ("", error);
  PixelImage img = Screenshot(Look::Plain);
  // The box's corner (left of the centred text) is the plain box colour; its middle holds the
  // white glyphs on it.
  auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  auto dark = [](const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 70; };
  // The canvas is laid out at 1280 by 720, so the box takes 0.3125 of the width and a sixth of the
  // height: 100 by 30 pixels in the test's frame.
  float boxW = 400.0f / 1280.0f, boxH = 120.0f / 720.0f;
  EXPECT_GT(ShareOf(img, 0.005f, 0.02f, 0.025f, boxH - 0.02f, dark), 0.9f);
  // Measured well inside the box, where the text sits. The two limits tell real glyphs from
  // missing text and from a solid block.
  float glyphs = ShareOf(img, boxW * 0.2f, boxH * 0.3f, boxW * 0.8f, boxH * 0.7f, white);
  EXPECT_GT(glyphs, 0.1f) << "text drawn";
  EXPECT_LT(glyphs, 0.8f) << "glyphs, not a white block";
}

TEST_F(SampleLookTest, SnowFrameIsMeasurablyBrighterThanThePlainFrame) {
  // Averaged over the whole picture, so the machine, which both looks share, adds little to the
  // difference.
  float plain = Brightness(MeanColor(Screenshot(Look::Plain), 0, 0, 1, 1));
  float snow = Brightness(MeanColor(Screenshot(Look::Snow), 0, 0, 1, 1));
  EXPECT_GT(snow, plain + 30) << "plain " << plain << ", snow " << snow;
}

}  // namespace
}  // namespace gw::test
