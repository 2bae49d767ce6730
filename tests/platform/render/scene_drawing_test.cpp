// What the renderer makes of meshes, lights, shadows, textures and the sky.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain_renderer.h"
#include "render_fixture.h"

namespace gw::test {
namespace {

// Draws small scenes offscreen and checks the pixels read back, mostly by comparing places or
// whole frames with each other. The helpers put cameras, shapes and suns into the world that
// RenderTest sets up; Frame then runs that world and returns the picture, and ScreenFraction turns
// a world point into the spot to sample. Materials are shared pointers, so a test can keep one,
// change it after a frame and see the change in the next.
class SceneDrawingTest : public RenderTest {
 protected:
  // The cast avoids integer division, which would give 1 instead of about 1.78 and shift every
  // point that ScreenFraction finds off the picture's centre line.
  static constexpr float kAspect = static_cast<float>(kWidth) / kHeight;

  // Angles are in degrees, and a positive x tilts the view down. The black background means that a
  // colour channel above zero comes from something drawn.
  Camera* CameraAt(Vector3 position, Vector3 euler) {
    GameObject* go = engine().CreateObject("Camera");
    go->transform().localPosition = position;
    go->transform().localRotation = QuatFromEuler(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = ClearFlags::SolidColor;
    cam->clearColor = Color(0, 0, 0, 1);
    return cam;
  }
  std::shared_ptr<Material> Paint(Color c, bool unlit) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->unlit = unlit;
    return m;
  }
  // The mesh name also becomes the object's name, so several objects in a scene can share one.
  GameObject* Shape(const std::string& mesh, std::shared_ptr<Material> m, Vector3 position, Vector3 scale = Vector3(1)) {
    GameObject* go = engine().CreateObject(mesh);
    go->transform().localPosition = position;
    go->transform().localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Get(mesh);
    r->material = std::move(m);
    return go;
  }
  // The light shines along the object's forward axis: {0, 0, 0} is towards +z, and {90, 0, 0} is
  // straight down.
  Light* Sun(Vector3 euler, bool shadows) {
    GameObject* go = engine().CreateObject("Sun");
    go->transform().localRotation = QuatFromEuler(euler);
    auto* l = go->AddComponent<Light>();
    l->shadows = shadows;
    l->color = Color(1);
    return l;
  }
};

TEST_F(SceneDrawingTest, XIsRightAndYIsUpAsSeenAlongForwardZ) {
  CameraAt({0, 0, 0}, {0, 0, 0});
  Shape("box", Paint({1, 0, 0, 1}, true), {3, 0, 10});
  Shape("box", Paint({0, 0, 1, 1}, true), {-3, 0, 10});
  Shape("box", Paint({0, 1, 0, 1}, true), {0, 3, 10});
  PixelImage img = Frame();
  // Each strip must hold its own box's colour and the strip opposite must lack it, or lack the
  // other box's, so a mirrored or upside-down picture fails.
  EXPECT_GT(MeanColor(img, 0.6f, 0.45f, 1, 0.55f).r, 0);
  EXPECT_EQ(MeanColor(img, 0.6f, 0.45f, 1, 0.55f).b, 0);
  EXPECT_GT(MeanColor(img, 0, 0.45f, 0.4f, 0.55f).b, 0);
  EXPECT_EQ(MeanColor(img, 0, 0.45f, 0.4f, 0.55f).r, 0);
  EXPECT_GT(MeanColor(img, 0.45f, 0, 0.55f, 0.4f).g, 0);
  EXPECT_EQ(MeanColor(img, 0.45f, 0.6f, 0.55f, 1).g, 0);
}

struct FacingCase {
  // 0 shines the way the camera looks and hits the near face; 180 shines back towards the camera
  // and hits only the far side.
  float sunYaw;
  bool lit;
};
class FacingTest : public SceneDrawingTest, public ::testing::WithParamInterface<FacingCase> {};

// Only the faces towards the camera are drawn, so a light from behind the camera lights them.
TEST_P(FacingTest, TheFaceTowardsTheCameraIsLitByALightFromBehindIt) {
  Camera* cam = CameraAt({0, 0, -5}, {0, 0, 0});
  Shape("box", Paint({1, 1, 1, 1}, false), {0, 0, 0}, Vector3(2));
  Sun({0, GetParam().sunYaw, 0}, false);
  // Scaled by 2, the box reaches from -1 to 1, so z = -1 is the middle of its near face.
  float b = Brightness(ColorAt(Frame(), ScreenFraction(*cam, {0, 0, -1}, kAspect)));
  if (GetParam().lit) EXPECT_GT(b, 200);
  else EXPECT_LT(b, 130);
}

INSTANTIATE_TEST_SUITE_P(Sun, FacingTest, ::testing::Values(FacingCase{0, true}, FacingCase{180, false}));

class ShadowTest : public SceneDrawingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShadowTest, ABoxCastsItsShadowOnTheGroundOnlyWhenTheLightHasShadows) {
  Camera* cam = CameraAt({0, 12, -12}, {45, 0, 0});
  Shape("plane", Paint({1, 1, 1, 1}, false), {0, 0, 0}, Vector3(3));
  // With the sun overhead the shadow covers x -1..1 and z 1..3. The camera still sees its middle:
  // the line of sight to (0, 0, 2) passes height 3 at z = -1.5, short of the box.
  Shape("box", Paint({1, 1, 1, 1}, false), {0, 3, 2}, {2, 0.3f, 2});
  Sun({90, 0, 0}, GetParam())->intensity = 0.5f;
  PixelImage img = Frame();
  float under = Brightness(ColorAt(img, ScreenFraction(*cam, {0, 0, 2}, kAspect)));
  float open = Brightness(ColorAt(img, ScreenFraction(*cam, {5, 0, 2}, kAspect)));
  if (GetParam()) EXPECT_LT(under, open * 0.7f) << under << " vs " << open;
  else EXPECT_NEAR(under, open, open * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shadows, ShadowTest, ::testing::Bool());

// Casters that stand still are kept in the shadow map from frame to frame; the kept picture must
// follow them the frame they move, go or come.
class KeptShadowTest : public SceneDrawingTest {
 protected:
  void SetUp() override {
    SceneDrawingTest::SetUp();
    // GTEST_SKIP returns only from the base SetUp, so this one has to stop by itself.
    if (IsSkipped()) return;
    cam_ = CameraAt({0, 14, -10}, {55, 0, 0});
    Shape("plane", Paint({1, 1, 1, 1}, false), {0, 0, 0}, Vector3(3));
    Sun({90, 0, 0}, true)->intensity = 0.5f;
  }
  // Each roof shades one metre either side of x, so those at -4 and 4 never share a shadow.
  GameObject* Roof(float x) { return Shape("box", Paint({1, 1, 1, 1}, false), {x, 3, 2}, {2, 0.3f, 2}); }
  // How much darker the ground is under x than in the open, 0 for not at all.
  float ShadowAt(const PixelImage& img, float x) {
    float under = Brightness(ColorAt(img, ScreenFraction(*cam_, {x, 0, 2}, kAspect)));
    // This spot at z = -3 lies clear of the roofs' shadows, which cover z 1..3.
    float open = Brightness(ColorAt(img, ScreenFraction(*cam_, {0, 0, -3}, kAspect)));
    // For example, 60 under the roof against 100 in the open gives 0.4.
    return 1 - under / open;
  }
  // Long enough for every caster to settle into the kept layer.
  static constexpr int kSettle = 2 * MeshPass::kStillFrames;
  Camera* cam_ = nullptr;
};

TEST_F(KeptShadowTest, AShadowFollowsACasterThatMovesAfterStandingStill) {
  GameObject* roof = Roof(-4);
  PixelImage before = Frame(kSettle);
  ASSERT_GT(ShadowAt(before, -4), 0.3f);
  ASSERT_LT(ShadowAt(before, 4), 0.05f);
  roof->transform().localPosition = Vector3(4, 3, 2);
  // A single frame leaves no time to settle again, so a stale kept shadow would show here.
  PixelImage after = Frame();
  EXPECT_LT(ShadowAt(after, -4), 0.05f) << "the shadow stayed where the caster stood";
  EXPECT_GT(ShadowAt(after, 4), 0.3f) << "no shadow where the caster went";
}

TEST_F(KeptShadowTest, AShadowGoesWithItsCasterAndANewCasterShowsAtOnce) {
  GameObject* roof = Roof(-4);
  ASSERT_GT(ShadowAt(Frame(kSettle), -4), 0.3f);
  roof->SetActive(false);
  // Hiding one caster and adding another before the same frame tests both changes to the kept
  // layer at once.
  Roof(4);
  PixelImage img = Frame();
  EXPECT_LT(ShadowAt(img, -4), 0.05f) << "the shadow of a hidden caster stayed";
  EXPECT_GT(ShadowAt(img, 4), 0.3f) << "a new caster casts nothing yet";
}

// The rear lights of the machines: a point light brightens what is near it, on meshes and terrain.
TEST_F(SceneDrawingTest, APointLightBrightensOnlyWhatIsWithinItsRange) {
  // This setting is global and the fixture resets only the skybox, so it is put back below, before
  // any check.
  RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f, 1);
  Camera* cam = CameraAt({0, 12, -12}, {45, 0, 0});
  GameObject* ground = engine().CreateObject("Ground");
  // The terrain grows from its corner, so this centres the 20 m square on the origin.
  ground->transform().localPosition = Vector3(-10, 0, -10);
  auto* terrain = ground->AddComponent<TerrainRenderer>();
  terrain->terrainData = std::make_shared<TerrainData>(17, Vector3(20, 1, 20));
  terrain->layers = {Paint({1, 1, 1, 1}, false)};
  Shape("box", Paint({1, 1, 1, 1}, false), {-4, 0.5f, 0});
  Shape("box", Paint({1, 1, 1, 1}, false), {4, 0.5f, 0});
  GameObject* lamp = engine().CreateObject("Lamp");
  lamp->transform().localPosition = Vector3(-4, 1.5f, -1.5f);
  auto* light = lamp->AddComponent<Light>();
  light->lightType = LightType::Point;
  // The lamp is 1 m from the near box's front face, while the other box stands about 8 m away,
  // well out of range.
  light->range = 4;
  light->intensity = 2;
  PixelImage img = Frame();
  RenderSettings::ambientLight = Color(0.4f, 0.42f, 0.45f, 1);
  auto at = [&](Vector3 p) { return Brightness(ColorAt(img, ScreenFraction(*cam, p, kAspect))); };
  EXPECT_GT(at({-4, 0, -1.5f}), at({4, 0, -1.5f}) + 60) << "ground by the lamp and far from it";
  EXPECT_GT(at({-4, 0.5f, -0.5f}), at({4, 0.5f, -0.5f}) + 60) << "the box by the lamp and the other";
}

TEST_F(SceneDrawingTest, TheMainTextureOffsetScrollsTheTexture) {
  CameraAt({0, 6, 0}, {90, 0, 0});
  auto track = Paint({1, 1, 1, 1}, true);
  track->texture = "tracks";
  Shape("plane", track, {0, 0, 0});
  PixelImage still = Frame();
  track->mainTextureOffset = Vector2(0, 0.125f);
  PixelImage moved = Frame();
  track->mainTextureOffset = Vector2(0, 1);
  PixelImage round = Frame();
  EXPECT_GT(MeanDifference(still, moved), 20);
  // A whole texture further on, the track looks as it started.
  EXPECT_LT(MeanDifference(still, round), 1);
}

TEST_F(SceneDrawingTest, TheSkyTurnsWithItsRotationProperty) {
  Camera* cam = CameraAt({0, 0, 0}, {-30, 0, 0});
  cam->clearFlags = ClearFlags::Skybox;
  // Working on a copy keeps the changes below off the material that Load returned.
  auto sky = std::make_shared<Material>(*Material::Load("sky_plain"));
  // Clouds give the sky a pattern that turning can shift.
  sky->SetFloat("_CloudCover", 0.6f);
  RenderSettings::skybox = sky;
  PixelImage start = Frame();
  sky->SetFloat("_Rotation", 40);
  PixelImage turned = Frame();
  sky->SetFloat("_Rotation", 360);
  PixelImage fullTurn = Frame();
  EXPECT_GT(MeanDifference(start, turned), 2);
  EXPECT_LT(MeanDifference(start, fullTurn), 0.5f);
}

TEST_F(SceneDrawingTest, ACameraThatClearsToTheSkyShowsTheSkyMaterial) {
  Camera* cam = CameraAt({0, 0, 0}, {-20, 0, 0});
  cam->clearFlags = ClearFlags::Skybox;
  RenderSettings::skybox = Material::Load("sky_snow");
  // The camera is tilted up, so the top half of the picture looks 20 degrees or more above the
  // horizon.
  Vector3 snowSky = MeanColor(Frame(), 0, 0, 1, 0.5f);
  RenderSettings::skybox = Material::Load("sky_plain");
  Vector3 plainSky = MeanColor(Frame(), 0, 0, 1, 0.5f);
  EXPECT_GT(plainSky.b, plainSky.r + 30);
  EXPECT_GT(Brightness(snowSky), Brightness(plainSky) + 20);
}

TEST_F(SceneDrawingTest, SeeThroughMaterialsBlendWithWhatIsBehind) {
  CameraAt({0, 0, -5}, {0, 0, 0});
  Shape("box", Paint({0, 0, 1, 1}, true), {0, 0, 3}, Vector3(4));
  Shape("box", Paint({1, 0, 0, 0.5f}, true), {0, 0, 0});
  Vector3 c = MeanColor(Frame(), 0.49f, 0.49f, 0.51f, 0.51f);
  // Half of 255 is 127.5 for both colours: red at alpha 0.5 over the blue that remains. Blending
  // the red box's back face as well would give red about 191.
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.b, 128, 3);
}

}  // namespace
}  // namespace gw::test
