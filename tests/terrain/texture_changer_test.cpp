// Painting the dug layer: layer 1 rises, the others fall, every sample keeps weights in 0..1
// that add up to 1, and the start state comes back at the end.
#include "terrain/texture_changer.h"

#include <numeric>

#include "dig_scene.h"

namespace gw::test {
namespace {

// Adds a painter and weight reads to the digging scene; expected values list a texel's weights in
// layer order, so index 1 is the dug layer.
class TextureChangerTest : public DigScene {
 protected:
  TextureChanger* AddPainter(std::shared_ptr<Texture2D> brush) {
    GameObject* go = w.Create("Painter");
    // Kept inactive until the brush is set, so the component already has its texture when it
    // wakes.
    go->SetActive(false);
    painter = go->AddComponent<TextureChanger>();
    painter->tex = std::move(brush);
    go->SetActive(true);
    w.Frames(1);
    return painter;
  }
  // Weights of texel (x, z).
  std::vector<float> At(int x, int z) const {
    AlphaGrid g = data->GetAlphamaps(x, z, 1, 1);
    return g.values;
  }
  TextureChanger* painter = nullptr;
};

TEST_F(TextureChangerTest, ThePaintTurnsTheTexelsUnderTheBrushToDugEarth) {
  // The 3 by 3 brush is centred on the dug texel (4, 4), so its pixel (0, 0) lands on texel (3, 3)
  // and pixel (1, 0) on (4, 3).
  auto brush = Brush(3, 3, 2, 2);
  brush->SetPixel(0, 0, Color(1, 1, 1, 0.25f));
  brush->SetPixel(1, 0, Color(1, 1, 1, 0.25f));
  AlphaGrid mixed(1, 1, 3);
  mixed.values = {0.5f, 0, 0.5f};
  data->SetAlphamaps(4, 3, mixed);
  AddPainter(brush);
  EXPECT_EQ(painter->layers, 3);
  EXPECT_EQ(painter->xRes, 16);
  DigAt(8.1f, 8.1f);  // texel (trunc(8.1 / 32 * 16), …) = (4, 4)
  w.Frames(1);
  EXPECT_EQ(At(4, 4), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(At(5, 5), (std::vector<float>{1, 0, 0}));     // transparent brush pixel
  EXPECT_EQ(At(3, 3), (std::vector<float>{0.75f, 0.25f, 0}));  // the third layer stops at 0
  // {0.5, 0, 0.5} moves by 0.25 to {0.25, 0.25, 0.25}; dividing by the sum 0.75 gives a third
  // each.
  for (float f : At(4, 3)) EXPECT_NEAR(f, 1.0f / 3, 1e-6f);    // 0.25 each, renormalised
  EXPECT_EQ(At(6, 4), (std::vector<float>{1, 0, 0}));     // outside the brush
  for (int z = 0; z < 16; ++z)
    for (int x = 0; x < 16; ++x) {
      auto v = At(x, z);
      for (float f : v) EXPECT_TRUE(f >= 0 && f <= 1);
      EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0f), 1, 1e-5f);
    }
}

TEST_F(TextureChangerTest, WithOneLayerThePaintChangesNothingVisible) {
  data = std::make_shared<TerrainData>(kRes, Vector3(32, 20, 32), 0.5f, 16, 1);
  // The renderer must hold the one-layer data before the painter is added.
  ground->GetComponent<TerrainRenderer>()->terrainData = data;
  AddPainter(Brush(3, 3));
  DigAt(8, 8);
  w.Frames(3);
  EXPECT_EQ(At(4, 4), std::vector<float>{1});
}

TEST_F(TextureChangerTest, NothingIsPaintedWhileTheBucketIsNotDigging) {
  AddPainter(Brush(3, 3));
  int edits = 0;
  // Registered after the painter's first frame, so only edits from the ten idle frames count.
  int id = data->AddEditListener([&](const TerrainEdit&) { ++edits; });
  w.Frames(10);
  EXPECT_EQ(edits, 0);
  // The listener refers to the local counter, so it must go before the counter does.
  data->RemoveEditListener(id);
}

TEST_F(TextureChangerTest, SwitchingThePainterOffOrEndingTheSceneWipesThePaint) {
  // Ending the scene comes last because it destroys the objects a further pass would need.
  for (bool sceneEnds : {false, true}) {
    SCOPED_TRACE(sceneEnds ? "scene ends" : "switched off");
    data = std::make_shared<TerrainData>(kRes, Vector3(32, 20, 32), 0.5f, 16, 3);
    ground->GetComponent<TerrainRenderer>()->terrainData = data;
    AlphaGrid start = data->GetAlphamaps(0, 0, 16, 16);
    AddPainter(Brush(5, 5));
    DigAt(20, 20);
    w.Frames(5);
    // Without visible paint here, the comparison below would pass even if nothing were wiped.
    ASSERT_NE(data->GetAlphamaps(0, 0, 16, 16).values, start.values);
    if (sceneEnds) w.engine.DestroyAll();
    else painter->gameObject()->SetActive(false);
    EXPECT_EQ(data->GetAlphamaps(0, 0, 16, 16).values, start.values);
  }
}

}  // namespace
}  // namespace gw::test
