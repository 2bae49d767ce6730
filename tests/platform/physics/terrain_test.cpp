// The height field: edits felt by the next ray cast and step, bodies woken over a dig.
#include <cmath>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"

namespace gw::test {
namespace {

class TerrainTest : public PhysicsTest {
 protected:
  // 65 samples over 64 m: one sample per metre; 20 m high, flat at 5 m.
  std::shared_ptr<TerrainData> data = std::make_shared<TerrainData>(65, Vector3(64, 20, 64), 0.25f);
  GameObject* terrain = nullptr;

  void SetUp() override {
    terrain = Object("Terrain", {-32, -5, -32});
    terrain->SetTag("terrain");
    terrain->AddComponent<TerrainCollider>()->terrainData = data;
  }
  // Lowers a square of samples around world (x, z) to a normalised height.
  void Dig(int cx, int cz, int half, float to) {
    HeightGrid g = data->GetHeights(cx + 32 - half, cz + 32 - half, 2 * half + 1, 2 * half + 1);
    for (float& h : g.values) h = to;
    data->SetHeights(cx + 32 - half, cz + 32 - half, g);
  }
};

TEST_F(TerrainTest, RaysHitTheSurfaceFromAboveAndBelow) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 50, 7}, {0, -1, 0}, Physics::Infinity, hit));
  EXPECT_EQ(hit.gameObject(), terrain);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  // The dig probe looks up from under the ground.
  ASSERT_TRUE(Physics::Raycast({3, -2, 7}, {0, 1, 0}, Physics::Infinity, hit));
  EXPECT_EQ(hit.gameObject(), terrain);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
}

TEST_F(TerrainTest, AnEditMovesTheNextRayHit) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 50, 7}, {0, -1, 0}, Physics::Infinity, hit));
  Dig(3, 7, 2, 0.05f);
  ASSERT_TRUE(Physics::Raycast({3, 50, 7}, {0, -1, 0}, Physics::Infinity, hit));
  EXPECT_NEAR(hit.point.y, -4, 1e-3f);
  // Down to the very bottom of the height range.
  Dig(3, 7, 2, -1);
  ASSERT_TRUE(Physics::Raycast({3, 50, 7}, {0, -1, 0}, Physics::Infinity, hit));
  EXPECT_NEAR(hit.point.y, -5, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({20, 50, 7}, {0, -1, 0}, Physics::Infinity, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

TEST_F(TerrainTest, BodyAsleepOnTheGroundFallsIntoADigUnderIt) {
  GameObject* box = Object("Box", {0.5f, 0.5f, 0.5f});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Steps(400);
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  Dig(0, 0, 4, 0.1f);  // a pit 3 m deep, 9 m wide
  Steps(100);
  EXPECT_NEAR(box->transform().position().y, -2.5f, 0.05f);
}

// Contact tests skip ground whose height range cannot reach a body: a box set on a mound, on a
// slope and at the bottom of a pit must still come to rest on the surface, not fall through.
TEST_F(TerrainTest, BoxesComeToRestOnAMoundASlopeAndInAPit) {
  HeightGrid g = data->GetHeights(0, 0, 65, 65);
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) {
      const float mound = std::max(0.0f, 1 - std::hypot(x - 16.0f, z - 16.0f) / 6) * 0.5f;  // 10 m high
      const float slope = x > 40 ? (x - 40) * 0.02f : 0;                                       // 0.4 m a metre
      g.at(z, x) = 0.25f + mound + slope;
    }
  data->SetHeights(0, 0, g);
  Dig(0, 20, 3, 0.05f);  // a pit 4 m deep
  const std::pair<const char*, Vector3> cases[] = {
      {"on the mound", {-16, 11, -16}}, {"on the slope", {13, 3, 0}}, {"in the pit", {0, -3, 20}}};
  std::vector<GameObject*> boxes;
  for (const auto& [where, at] : cases) {
    GameObject* box = Object(where, at);
    Box(box, {1, 1, 1});
    Body(box);
    boxes.push_back(box);
  }
  Steps(150);
  for (GameObject* box : boxes) {
    const Vector3 p = box->transform().position();
    float surface = -100;
    for (const RaycastHit& hit : Physics::RaycastAll({p.x, 100, p.z}, {0, -1, 0}, 200))
      if (hit.gameObject() == terrain) surface = hit.point.y;
    EXPECT_NEAR(p.y, surface + 0.5f, 0.25f) << box->name << " resting on the ground under it";
  }
}

TEST(TerrainData, HeightsAreClampedAndClippedToTheMap) {
  TerrainData t(5, {4, 10, 4});
  HeightGrid g(3, 2);
  g.at(0, 0) = 1.5f;
  g.at(0, 1) = -0.5f;
  g.at(1, 2) = 0.25f;
  t.SetHeights(3, 3, g);  // one column and a row fall off the map
  EXPECT_FLOAT_EQ(t.GetHeight(3, 3), 10);
  EXPECT_FLOAT_EQ(t.GetHeight(4, 3), 0);
  HeightGrid back = t.GetHeights(3, 3, 2, 2);
  EXPECT_FLOAT_EQ(back.at(0, 0), 1);
  EXPECT_FLOAT_EQ(back.at(1, 1), 0);
  int edits = 0;
  int id = t.AddEditListener([&](const TerrainEdit& e) {
    ++edits;
    EXPECT_EQ(e.width, 2);
    EXPECT_EQ(e.height, 2);
  });
  t.SetHeights(3, 3, g);
  t.RemoveEditListener(id);
  t.SetHeights(0, 0, g);
  EXPECT_EQ(edits, 1);
}

TEST(TerrainData, TextureWeightsRoundTrip) {
  TerrainData t(5, {4, 10, 4}, 0, 8, 2);
  AlphaGrid a = t.GetAlphamaps(2, 2, 2, 2);
  EXPECT_FLOAT_EQ(a.at(1, 1, 0), 1);
  EXPECT_FLOAT_EQ(a.at(1, 1, 1), 0);
  a.at(1, 1, 1) = 0.75f;
  t.SetAlphamaps(2, 2, a);
  EXPECT_FLOAT_EQ(t.GetAlphamaps(3, 3, 1, 1).at(0, 0, 1), 0.75f);
}

TEST(TerrainData, WeightsCrossingBlocksAndTheMapsEdgeRoundTrip) {
  // 70 texels a side: blocks of 32, 32 and a part block of 6; three layers.
  TerrainData t(5, {4, 10, 4}, 0, 70, 3);
  AlphaGrid a(50, 40, 3);
  for (size_t i = 0; i < a.values.size(); ++i) a.values[i] = static_cast<float>(i % 97) / 97;
  t.SetAlphamaps(25, 40, a);  // 5 columns and 10 rows fall off the map
  AlphaGrid back = t.GetAlphamaps(20, 35, 50, 40);
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 50; ++c) {
      const int x = 20 + c, z = 35 + r;
      for (int l = 0; l < 3; ++l) {
        const bool painted = x >= 25 && z >= 40 && x < 70 && z < 70;
        const float want = painted ? a.at(z - 40, x - 25, l) : x >= 70 || z >= 70 ? 0.0f : l == 0 ? 1.0f : 0.0f;
        ASSERT_EQ(back.at(r, c, l), want) << x << "," << z << " layer " << l;
      }
    }
}

TEST(TerrainData, FewerLayersWrittenLeaveTheOthersAsTheyWere) {
  TerrainData t(5, {4, 10, 4}, 0, 40, 3);
  AlphaGrid one(40, 1, 1);
  for (float& v : one.values) v = 0.5f;
  t.SetAlphamaps(0, 33, one);
  EXPECT_EQ(t.GetAlphamaps(31, 33, 2, 1).values, (std::vector<float>{0.5f, 0, 0, 0.5f, 0, 0}));
  EXPECT_EQ(t.GetAlphamaps(5, 32, 1, 1).values, (std::vector<float>{1, 0, 0}));
}

TEST(TerrainData, KeptWeightsComeBackWhateverWasPaintedSince) {
  TerrainData t(5, {4, 10, 4}, 0, 64, 2);
  const std::vector<float> start = t.GetAlphamaps(0, 0, 64, 64).values;
  TerrainData::AlphaKeep first = t.KeepAlphamaps();
  AlphaGrid dab(3, 3, 2);
  for (float& v : dab.values) v = 0.5f;
  t.SetAlphamaps(30, 30, dab);  // across four blocks
  const std::vector<float> painted = t.GetAlphamaps(0, 0, 64, 64).values;
  ASSERT_NE(painted, start);
  TerrainData::AlphaKeep second = t.KeepAlphamaps();
  t.SetAlphamaps(0, 0, dab);
  std::vector<TerrainEdit> edits;
  int id = t.AddEditListener([&](const TerrainEdit& e) { edits.push_back(e); });
  t.RestoreAlphamaps(first);
  EXPECT_EQ(t.GetAlphamaps(0, 0, 64, 64).values, start);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_FALSE(edits[0].heights);
  EXPECT_EQ(edits[0].width, 64);
  EXPECT_EQ(edits[0].height, 64);
  // Painting the map put back leaves the keep as it was.
  t.SetAlphamaps(31, 31, dab);
  t.RestoreAlphamaps(first);
  EXPECT_EQ(t.GetAlphamaps(0, 0, 64, 64).values, start);
  t.RestoreAlphamaps(second);
  EXPECT_EQ(t.GetAlphamaps(0, 0, 64, 64).values, painted);
  t.RemoveEditListener(id);
}

TEST(TerrainData, APartOfKeptWeightsComesBackAndTheRestStaysAsPainted) {
  // 70 texels a side: blocks of 32, 32 and a part block of 6.
  TerrainData t(5, {4, 10, 4}, 0, 70, 3);
  AlphaGrid first(70, 70, 3);
  for (size_t i = 0; i < first.values.size(); ++i) first.values[i] = static_cast<float>(i % 89) / 89;
  t.SetAlphamaps(0, 0, first);
  TerrainData::AlphaKeep kept = t.KeepAlphamaps();
  AlphaGrid later(70, 70, 3);
  for (float& v : later.values) v = 0.25f;
  t.SetAlphamaps(0, 0, later);
  std::vector<TerrainEdit> edits;
  int id = t.AddEditListener([&](const TerrainEdit& e) { edits.push_back(e); });
  // Whole blocks (32..63 by 32..63 and the part block past 64), and parts of others; clipped at the edge.
  t.RestoreAlphamaps(kept, 20, 30, 60, 45);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].xBase, 20);
  EXPECT_EQ(edits[0].zBase, 30);
  EXPECT_EQ(edits[0].width, 50);
  EXPECT_EQ(edits[0].height, 40);
  const AlphaGrid now = t.GetAlphamaps(0, 0, 70, 70);
  for (int z = 0; z < 70; ++z)
    for (int x = 0; x < 70; ++x)
      for (int l = 0; l < 3; ++l) {
        const bool back = x >= 20 && z >= 30;
        ASSERT_EQ(now.at(z, x, l), back ? first.at(z, x, l) : 0.25f) << x << "," << z << " layer " << l;
      }
  t.RemoveEditListener(id);
}

TEST(TerrainData, KeptHeightsComeBackWhateverWasDugSince) {
  TerrainData t(9, {8, 10, 8}, 0.5f);
  const HeightGrid start = t.GetHeights(0, 0, 9, 9);
  TerrainData::HeightKeep first = t.KeepHeights();
  HeightGrid pit(2, 2);
  t.SetHeights(3, 3, pit);
  const HeightGrid dug = t.GetHeights(0, 0, 9, 9);
  TerrainData::HeightKeep second = t.KeepHeights();
  TerrainData::HeightKeep unchanged = t.KeepHeights();
  t.SetHeights(0, 0, pit);
  std::vector<TerrainEdit> edits;
  int id = t.AddEditListener([&](const TerrainEdit& e) { edits.push_back(e); });
  t.RestoreHeights(first);
  EXPECT_EQ(t.GetHeights(0, 0, 9, 9).values, start.values);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_TRUE(edits[0].heights);
  EXPECT_EQ(edits[0].width, 9);
  EXPECT_EQ(edits[0].height, 9);
  t.RestoreHeights(second);
  EXPECT_EQ(t.GetHeights(0, 0, 9, 9).values, dug.values);
  t.RestoreHeights(unchanged);
  EXPECT_EQ(t.GetHeights(0, 0, 9, 9).values, dug.values);
  // A keep of a map that has not changed since is still announced as the whole map put back.
  TerrainData::HeightKeep now = t.KeepHeights();
  t.RestoreHeights(now);
  EXPECT_EQ(t.GetHeights(0, 0, 9, 9).values, dug.values);
  EXPECT_EQ(edits.size(), 4u);
  // Put back over, the map is dug again: the first keep still holds the start.
  t.SetHeights(6, 6, pit);
  t.RestoreHeights(first);
  EXPECT_EQ(t.GetHeights(0, 0, 9, 9).values, start.values);
  t.RemoveEditListener(id);
}

}  // namespace
}  // namespace gw::test
