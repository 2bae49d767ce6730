// The height field: edits felt by the next ray cast and step, bodies woken over a dig.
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

}  // namespace
}  // namespace gw::test
