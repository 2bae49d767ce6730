// Digging the height map: where the stamp lands, how deep it goes, and that the start state
// comes back whichever way the play ends.
#include "terrain/digg.h"

#include "dig_scene.h"

namespace gw::test {
namespace {

class DiggTest : public DigScene {
 protected:
  Digg* AddDigg(std::shared_ptr<Texture2D> brush, float depth = 0.01f) {
    GameObject* go = w.Create("Digger");
    go->SetActive(false);
    digg = go->AddComponent<Digg>();
    digg->DiggTexture = std::move(brush);
    digg->DepthofDigg = depth;
    go->SetActive(true);
    w.Frames(1);  // start: the map is captured
    return digg;
  }
  // Samples that differ from the flat start.
  int Changed() const {
    int n = 0;
    for (float v : data->GetHeights(0, 0, kRes, kRes).values) n += v != 0.5f;
    return n;
  }
  Digg* digg = nullptr;
};

TEST_F(DiggTest, NothingIsReadOrWrittenWhileTheBucketIsNotDigging) {
  AddDigg(Brush(3, 3));
  int edits = 0;
  int id = data->AddEditListener([&](const TerrainEdit&) { ++edits; });
  ExcavatorDiging::hitPoint = corner + Vector3(10, 0, 10);
  w.Frames(30);
  EXPECT_EQ(edits, 0);
  data->RemoveEditListener(id);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(DiggTest, TheStampLowersTheSamplesAroundTheDigPointOnTheTerrainItself) {
  AddDigg(Brush(3, 3, 0, 0), 0.01f);
  DigAt(10.2f, 20.7f);  // sample (trunc(10.2 / 32 * 33), trunc(20.7 / 32 * 33)) = (10, 21)
  w.Frames(1);
  EXPECT_EQ(Changed(), 8);  // the brush's transparent corner leaves its sample alone
  EXPECT_FLOAT_EQ(Height(10, 21), 0.49f);
  EXPECT_FLOAT_EQ(Height(11, 22), 0.49f);
  EXPECT_FLOAT_EQ(Height(9, 20), 0.5f);  // bottom-left pixel: transparent
  EXPECT_FLOAT_EQ(Height(12, 21), 0.5f);
  EXPECT_EQ(digg->xRes, kRes);
  EXPECT_EQ(digg->yRes, kRes);
}

TEST_F(DiggTest, TheDepthPerSecondDoesNotFollowTheFrameRate) {
  AddDigg(Brush(1, 1), 0.001f);
  DigAt(16, 16);
  w.Frames(60);  // one second at 60 frames per second
  const float sixty = 0.5f - Height(16, 16);
  EXPECT_NEAR(sixty, 0.06f, 1e-5f);
  // Half speed: the same second of play gives half the depth.
  Time::timeScale = 0.5f;
  w.Frames(60);
  EXPECT_NEAR(0.5f - Height(16, 16), 0.09f, 1e-5f);
  Time::timeScale = 0;  // paused: no digging at all
  w.Frames(60);
  EXPECT_NEAR(0.5f - Height(16, 16), 0.09f, 1e-5f);
}

TEST_F(DiggTest, HeightsStopAtTheBottomOfTheTerrain) {
  AddDigg(Brush(1, 1), 0.2f);
  DigAt(5, 5);
  w.Frames(10);
  EXPECT_EQ(Height(5, 5), 0.0f);
}

struct EdgeCase {
  const char* name;
  Vector2 at;       // metres from the corner
  int brushW, brushH;
  int x0, z0, x1, z1;  // the changed samples, inclusive
};

class DiggEdges : public DiggTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(DiggEdges, ThePatchStaysOnTheMap) {
  const EdgeCase& c = GetParam();
  AddDigg(Brush(c.brushW, c.brushH), 0.01f);
  DigAt(c.at.x, c.at.y);
  w.Frames(1);
  int inside = 0;
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) {
      bool in = x >= c.x0 && x <= c.x1 && z >= c.z0 && z <= c.z1;
      EXPECT_FLOAT_EQ(Height(x, z), in ? 0.49f : 0.5f) << x << "," << z;
      inside += in;
    }
  EXPECT_EQ(Changed(), inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiggEdges,
    testing::Values(EdgeCase{"FarOutsideIsPulledOntoTheCorner", {-500, -40}, 3, 3, 0, 0, 2, 2},
                    EdgeCase{"BeyondTheFarEdgeOddBrush", {900, 900}, 5, 3, 28, 30, 32, 32},
                    EdgeCase{"OnTheFarEdgeEvenBrush", {32, 32}, 4, 4, 29, 29, 32, 32},
                    EdgeCase{"ABrushWiderThanTheMapCoversIt", {16, 16}, 40, 1, 0, 16, 32, 16}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  void (*end)(Digg&, TestWorld&);
};

class DiggRestore : public DiggTest, public testing::WithParamInterface<EndCase> {};

TEST_P(DiggRestore, TheMapReturnsToItsStartState) {
  // A relief, so the restore cannot be a flat fill.
  HeightGrid start = data->GetHeights(0, 0, kRes, kRes);
  for (int k = 0; k < kRes; ++k) start.at(k, k) = 0.7f;
  data->SetHeights(0, 0, start);
  AddDigg(Brush(5, 5));
  DigAt(8, 8);
  w.Frames(20);
  ASSERT_NE(data->GetHeights(0, 0, kRes, kRes).values, start.values);
  GetParam().end(*digg, w);
  EXPECT_EQ(data->GetHeights(0, 0, kRes, kRes).values, start.values);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DiggRestore,
    testing::Values(EndCase{"Disabled", [](Digg& d, TestWorld&) { d.SetEnabled(false); }},
                    EndCase{"ObjectSwitchedOff", [](Digg& d, TestWorld&) { d.gameObject()->SetActive(false); }},
                    EndCase{"SceneEnds", [](Digg&, TestWorld& w) { w.engine.DestroyAll(); }},
                    EndCase{"Quit", [](Digg& d, TestWorld&) { d.OnApplicationQuit(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiggTest, ReenablingKeepsTheFirstCapture) {
  AddDigg(Brush(3, 3));
  DigAt(8, 8);
  w.Frames(5);
  digg->SetEnabled(false);
  digg->SetEnabled(true);
  w.Frames(5);
  digg->SetEnabled(false);
  EXPECT_EQ(Changed(), 0);
}

}  // namespace
}  // namespace gw::test
