// Offscreen screenshots of the sample site in both looks, checked for what they show rather than
// against stored pictures.
#include <gtest/gtest.h>

#include "../temp_dir.h"
#include "png_read.h"
#include "render_fixture.h"
#include "sample_scene.h"

namespace gw::test {
namespace {

class SampleLookTest : public RenderTest {
 protected:
  // Draws the site in `look` for half a second (the snow gets going) and reads back its screenshot.
  PixelImage Screenshot(Look look) {
    SampleSceneOptions options;
    options.look = look;
    SampleScene::Build(engine(), options);
    world_->Frames(30);
    std::filesystem::path file = folder_.path() / (look == Look::Plain ? "plain.png" : "snow.png");
    EXPECT_TRUE(renderer_->CaptureToPng(file));
    engine().DestroyAll();
    return ReadPng(file);
  }

  TempDir folder_;
};

float ShareOf(const PixelImage& img, float x0, float y0, float x1, float y1, bool (*match)(const uint8_t*)) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n)
      hits += match(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]);
  return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

bool MachineYellow(const uint8_t* p) { return p[0] > 140 && p[1] > 100 && p[2] < 90 && p[0] > p[2] + 80; }

TEST_F(SampleLookTest, PlainFrameShowsBlueSkyGreenGroundAndTheYellowMachine) {
  PixelImage img = Screenshot(Look::Plain);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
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
  EXPECT_LT(std::abs(ground.r - ground.b), 40) << "snow is white, not coloured";
  EXPECT_GT(ShareOf(img, 0.42f, 0.4f, 0.58f, 0.6f, MachineYellow), 0.4f);
}

TEST_F(SampleLookTest, SnowFrameIsMeasurablyBrighterThanThePlainFrame) {
  float plain = Brightness(MeanColor(Screenshot(Look::Plain), 0, 0, 1, 1));
  float snow = Brightness(MeanColor(Screenshot(Look::Snow), 0, 0, 1, 1));
  EXPECT_GT(snow, plain + 30) << "plain " << plain << ", snow " << snow;
}

}  // namespace
}  // namespace gw::test
