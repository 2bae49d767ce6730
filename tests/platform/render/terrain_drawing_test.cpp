// The terrain drawn from its height and weight maps, and redrawn where it is edited.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/terrain_renderer.h"
#include "render_fixture.h"
#include "sample_terrain.h"

namespace gw::test {
namespace {

class TerrainDrawingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    GameObject* eye = engine().CreateObject("Camera");
    eye->transform().localPosition = Vector3(0, 30, 0);
    eye->transform().localRotation = QuatFromEuler({90, 0, 0});
    camera_ = eye->AddComponent<Camera>();
    camera_->clearFlags = ClearFlags::SolidColor;
    camera_->clearColor = Color(0, 0, 1, 1);
    terrain_ = HillyTerrain(33, Vector3(40, 4, 40));
    GameObject* ground = engine().CreateObject("Terrain");
    ground->transform().localPosition = Vector3(-20, 0, -20);
    renderer_ = ground->AddComponent<TerrainRenderer>();
    renderer_->layers = {Material::Load("ground_plain"), Material::Load("dug_earth")};
    renderer_->terrainData = terrain_;
  }

  Camera* camera_ = nullptr;
  std::shared_ptr<TerrainData> terrain_;
  TerrainRenderer* renderer_ = nullptr;
};

bool Green(const Vector3& c) { return c.g > c.r + 10 && c.g > c.b + 10; }
bool Brown(const Vector3& c) { return c.r > c.g + 10 && c.g > c.b; }

TEST_F(TerrainDrawingTest, TheTerrainCoversTheGroundWithItsFirstLayer) {
  PixelImage img = Frame();
  EXPECT_TRUE(Green(MeanColor(img, 0.4f, 0.4f, 0.6f, 0.6f)));
  EXPECT_TRUE(Green(MeanColor(img, 0.2f, 0.1f, 0.3f, 0.2f)));
}

TEST_F(TerrainDrawingTest, ADugPatchShowsTheSecondLayerOnlyWhereItWasDug) {
  Frame();
  Dig(*terrain_, 14, 14, 5, 1, 0.05f);  // samples 14..18 of 33: the middle of the map
  PixelImage img = Frame();
  Vector3 dug = MeanColor(img, 0.48f, 0.48f, 0.52f, 0.52f);
  EXPECT_TRUE(Brown(dug)) << dug.r << " " << dug.g << " " << dug.b;
  EXPECT_TRUE(Green(MeanColor(img, 0.2f, 0.1f, 0.3f, 0.2f)));
}

TEST_F(TerrainDrawingTest, TwoLayersBlendByTheirWeights) {
  Frame();
  Vector3 ground = MeanColor(Frame(), 0.48f, 0.48f, 0.52f, 0.52f);
  Dig(*terrain_, 10, 10, 13, 1);
  Vector3 earth = MeanColor(Frame(), 0.48f, 0.48f, 0.52f, 0.52f);
  ASSERT_TRUE(Brown(earth));
  // Half and half: drawn half way between the two.
  Dig(*terrain_, 10, 10, 13, 0.5f);
  Vector3 mixed = MeanColor(Frame(), 0.48f, 0.48f, 0.52f, 0.52f);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(mixed[c], (ground[c] + earth[c]) / 2, 8) << "channel " << c;
}

TEST_F(TerrainDrawingTest, RaisedHeightsAreDrawnHigher) {
  // Looking level across the ground: a point just above the horizon shows the clear colour...
  camera_->transform()->localPosition = Vector3(0, 2, -19);
  camera_->transform()->localRotation = kIdentity;
  EXPECT_EQ(MeanColor(Frame(), 0.49f, 0.4f, 0.51f, 0.42f), Vector3(0, 0, 255));
  // ...until a block in the middle of the map is raised to the full height.
  HeightGrid block(9, 9);
  for (float& h : block.values) h = 1;
  terrain_->SetHeights(12, 12, block);
  Vector3 raised = MeanColor(Frame(), 0.49f, 0.4f, 0.51f, 0.42f);
  EXPECT_TRUE(Green(raised)) << raised.r << " " << raised.g << " " << raised.b;
}

// Ground beyond the shadow map's reach is drawn without its taps; ground within it keeps them.
TEST_F(TerrainDrawingTest, AShadowFallsOnTheGroundTowardsTheEdgeOfTheShadowsReach) {
  camera_->transform()->localPosition = Vector3(0, 60, 0);
  auto wide = std::make_shared<TerrainData>(129, Vector3(160, 4, 160));
  renderer_->terrainData = wide;
  renderer_->transform()->localPosition = Vector3(-80, 0, -80);
  GameObject* sun = engine().CreateObject("Sun");
  sun->transform().localRotation = QuatFromEuler({90, 0, 0});
  sun->AddComponent<Light>()->shadows = true;
  // The shadow covers 40 m either side of a point 30 m ahead of the camera, here right below it.
  GameObject* roof = engine().CreateObject("Roof");
  roof->transform().localPosition = Vector3(30, 3, 0);
  roof->transform().localScale = Vector3(6, 0.3f, 6);
  auto* r = roof->AddComponent<MeshRenderer>();
  r->mesh = Primitives::Get("box");
  r->material = Material::Load("ground_plain");
  PixelImage img = Frame();
  const float aspect = static_cast<float>(kWidth) / kHeight;
  // Under the roof's edge nearer the camera, where the ground shows, and the same distance out on
  // the other side.
  float under = Brightness(ColorAt(img, ScreenFraction(*camera_, {28, 0, 0}, aspect)));
  float open = Brightness(ColorAt(img, ScreenFraction(*camera_, {-28, 0, 0}, aspect)));
  EXPECT_LT(under, open * 0.8f) << under << " vs " << open;
}

TEST_F(TerrainDrawingTest, NothingIsDrawnWithoutDataOrWhenSwitchedOff) {
  renderer_->SetEnabled(false);
  EXPECT_EQ(MeanColor(Frame(), 0.4f, 0.4f, 0.6f, 0.6f), Vector3(0, 0, 255));
  renderer_->SetEnabled(true);
  renderer_->terrainData = nullptr;
  EXPECT_EQ(MeanColor(Frame(), 0.4f, 0.4f, 0.6f, 0.6f), Vector3(0, 0, 255));
}

}  // namespace
}  // namespace gw::test
