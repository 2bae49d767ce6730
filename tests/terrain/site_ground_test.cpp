// A level's own ground: its patches are painted onto the shown terrain when the level's group
// comes on, later patches over earlier ones, and the map comes back as it was when it goes off.
#include "terrain/site_ground.h"

#include <numeric>

#include "dig_scene.h"

namespace gw::test {
namespace {

// The terrain of DigScene: 32 m with 16 × 16 texels, so texel i is centred 2 i + 1 m from the corner.
class SiteGroundTest : public DigScene {
 protected:
  // The level's group, off until the test switches it on.
  void SetUp() override {
    DigScene::SetUp();
    level = w.Create("Level");
    level->SetActive(false);
    GameObject* ground = w.Create("Ground");
    ground->transform().SetParent(&level->transform(), false);
    ground->AddComponent<SiteGround>();
    groundObject = ground;
  }
  GroundPatch* Patch(const char* name, Vector2 at, Vector2 size, int layer, float heading = 0, bool round = false) {
    GameObject* go = w.Create(name);
    go->transform().SetParent(&groundObject->transform(), false);
    go->transform().SetPosition(corner + Vector3(at.x, 0, at.y));
    go->transform().SetLocalEulerAngles({0, heading, 0});
    auto* p = go->AddComponent<GroundPatch>();
    p->layer = layer;
    p->size = size;
    p->round = round;
    p->edge = 0.01f;
    return p;
  }
  std::vector<float> At(int x, int z) const { return data->GetAlphamaps(x, z, 1, 1).values; }

  GameObject* level = nullptr;
  GameObject* groundObject = nullptr;
};

TEST_F(SiteGroundTest, EachPatchPaintsItsLayerInsideItsShapeAndTheLaterOneLiesOnTop) {
  Patch("Yard", {8, 8}, {8, 8}, 2);                     // texels 2..5 both ways
  Patch("Heap", {24, 24}, {8, 8}, 1, 0, true);          // an ellipse: its square's corners stay grass
  Patch("Strip", {16, 5}, {4, 20}, 1, 90);              // turned: 20 m along x, 4 m along z
  Patch("Slab", {9, 9}, {2, 2}, 0);                     // grass again, over the yard
  const std::vector<float> grass{1, 0, 0}, gravel{0, 0, 1}, dirt{0, 1, 0};
  const std::vector<float> before = At(3, 3);
  EXPECT_EQ(grass, before);
  level->SetActive(true);

  struct Texel {
    int x, z;
    const std::vector<float>* weights;
  };
  const Texel cases[] = {
      {2, 4, &gravel}, {5, 5, &gravel}, {1, 4, &grass}, {6, 4, &grass},  // the yard's rim
      {4, 4, &grass},                                                     // the slab on the yard
      {11, 11, &dirt}, {10, 10, &grass}, {13, 13, &grass}, {12, 10, &dirt},  // the round heap
      {3, 2, &dirt}, {10, 2, &dirt}, {12, 2, &dirt}, {10, 4, &grass}, {2, 6, &grass},  // the turned strip, over the yard too
  };
  for (const Texel& t : cases) EXPECT_EQ(*t.weights, At(t.x, t.z)) << "texel " << t.x << ", " << t.z;
  for (int z = 0; z < 16; ++z)
    for (int x = 0; x < 16; ++x) {
      auto v = At(x, z);
      EXPECT_NEAR(1, std::accumulate(v.begin(), v.end(), 0.0f), 1e-5f) << x << ", " << z;
    }
}

TEST_F(SiteGroundTest, TheMapComesBackWhenTheLevelGoesOffAndAPatchOfAnUnknownLayerIsSkipped) {
  AlphaGrid mixed(1, 1, 3);
  mixed.values = {0.5f, 0.5f, 0};
  data->SetAlphamaps(8, 8, mixed);
  const AlphaGrid before = data->GetAlphamaps(0, 0, 16, 16);
  Patch("Field", {16, 16}, {40, 40}, 2);
  Patch("Paving", {16, 16}, {4, 4}, 3);  // a fourth layer this terrain has not got
  level->SetActive(true);
  EXPECT_EQ((std::vector<float>{0, 0, 1}), At(8, 8));
  EXPECT_EQ((std::vector<float>{0, 0, 1}), At(0, 15));

  level->SetActive(false);
  EXPECT_EQ(before.values, data->GetAlphamaps(0, 0, 16, 16).values);
  level->SetActive(true);
  EXPECT_EQ((std::vector<float>{0, 0, 1}), At(7, 7)) << "painted again when the level comes back";
}

}  // namespace
}  // namespace gw::test
