// A level's own ground: its patches are painted onto the shown terrain at its start, later
// patches over earlier ones, only by one ground of the level played, and the map comes back as
// it was when that ground goes off.
#include "terrain/site_ground.h"

#include <numeric>

#include "common/level_keys.h"
#include "dig_scene.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"

namespace gw::test {
namespace {

// The terrain of DigScene: 32 m with 16 × 16 texels, so texel i is centred 2 i + 1 m from the corner.
class SiteGroundTest : public DigScene {
 protected:
  // The level's group, off until the test switches it on.
  void SetUp() override {
    DigScene::SetUp();
    Prefs::Open(dir.path() / "prefs.sqlite");
    Prefs::SetInt(keys::kPlayLevelNumber, kLevel);
    level = w.Create("Level");
    level->SetActive(false);
    groundObject = AddGround(level, kLevel);
  }
  GameObject* AddGround(GameObject* parent, int of) {
    GameObject* ground = w.Create("Ground");
    ground->transform().SetParent(&parent->transform(), false);
    ground->AddComponent<SiteGround>()->level = of;
    return ground;
  }
  void TearDown() override {
    Prefs::Close();
    DigScene::TearDown();
  }
  static constexpr int kLevel = 5;
  GroundPatch* Patch(const char* name, Vector2 at, Vector2 size, int layer, float heading = 0, bool round = false,
                     GameObject* ground = nullptr) {
    GameObject* go = w.Create(name);
    go->transform().SetParent(&(ground ? ground : groundObject)->transform(), false);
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

  TempDir dir;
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
  w.Frames(1);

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

TEST_F(SiteGroundTest, TheMapComesBackWhenTheGroundGoesOffAndAPatchOfAnUnknownLayerIsSkipped) {
  AlphaGrid mixed(1, 1, 3);
  mixed.values = {0.5f, 0.5f, 0};
  data->SetAlphamaps(8, 8, mixed);
  const AlphaGrid before = data->GetAlphamaps(0, 0, 16, 16);
  Patch("Field", {16, 16}, {40, 40}, 2);
  Patch("Paving", {16, 16}, {4, 4}, 3);  // a fourth layer this terrain has not got
  level->SetActive(true);
  w.Frames(1);
  EXPECT_EQ((std::vector<float>{0, 0, 1}), At(8, 8));
  EXPECT_EQ((std::vector<float>{0, 0, 1}), At(0, 15));

  level->SetActive(false);
  EXPECT_EQ(before.values, data->GetAlphamaps(0, 0, 16, 16).values);
}

// The scene's copy of the level's ground paints; the level group's own ground, coming on later,
// and the ground of another level paint nothing.
TEST_F(SiteGroundTest, OnlyOneGroundOfTheLevelPlayedPaints) {
  Patch("Field", {16, 16}, {40, 40}, 2);
  GameObject* group = w.Create("Group");
  group->SetActive(false);
  Patch("Other", {16, 16}, {40, 40}, 1, 0, false, AddGround(group, kLevel));
  GameObject* otherLevel = w.Create("OtherLevel");
  Patch("Other", {4, 4}, {6, 6}, 1, 0, false, AddGround(otherLevel, kLevel + 1));
  level->SetActive(true);
  w.Frames(1);
  const std::vector<float> gravel{0, 0, 1};
  EXPECT_EQ(gravel, At(1, 1)) << "not the other level's dirt";
  group->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(gravel, At(8, 8)) << "not the group's dirt";

  const AlphaGrid painted = data->GetAlphamaps(0, 0, 16, 16);
  group->SetActive(false);
  EXPECT_EQ(painted.values, data->GetAlphamaps(0, 0, 16, 16).values) << "the group's ground put nothing back";
}

}  // namespace
}  // namespace gw::test
