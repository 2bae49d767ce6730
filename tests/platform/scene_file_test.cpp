#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/lifecycle_probe.h"

namespace gw::test {
namespace {

TEST(SceneFile, FillsFieldsOfEveryKindAndResolvesReferences) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "LifecycleProbe", "label": "root", "count": 4, "speed": 2.5, "flag": true,
                     "offset": [1, 0, -1], "tint": "#ff8000", "words": ["x", "y"],
                     "other": "/Root/Arm", "anchor": "Arm", "partner": "/Root/Arm:LifecycleProbe",
                     "group": ["/Root", "/Other"],
                     "onPoke": {"call": "/Root/Arm:LifecycleProbe.PokeWith", "arg": "yes"}}],
     "children": [{"name": "Arm", "active": false, "components": [{"type": "LifecycleProbe", "label": "arm"}]}]},
    {"name": "Other"}]})"));
  GameObject* root = GameObject::Find("/Root");
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("Player", root->tag);
  EXPECT_EQ(9, root->layer);
  EXPECT_NEAR(90, root->transform().eulerAngles().y, 1e-3);
  EXPECT_EQ(Vector3(2), root->transform().localScale);
  auto* p = root->GetComponent<LifecycleProbe>();
  EXPECT_EQ(4, p->count);
  EXPECT_FLOAT_EQ(2.5f, p->speed);
  EXPECT_TRUE(p->flag);
  EXPECT_NEAR(128.0f / 255.0f, p->tint.g, 1e-5);
  EXPECT_EQ((std::vector<std::string>{"x", "y"}), p->words);
  GameObject* arm = GameObject::Find("/Root/Arm");
  ASSERT_NE(nullptr, arm);
  EXPECT_FALSE(arm->activeSelf());
  EXPECT_EQ(arm, p->other.get());
  EXPECT_EQ(&arm->transform(), p->anchor.get());
  EXPECT_EQ(arm->GetComponent<LifecycleProbe>(), p->partner.get());
  ASSERT_EQ(2u, p->group.size());
  EXPECT_EQ("Other", p->group[1]->name);

  p->onPoke.Invoke();
  EXPECT_EQ("yes", arm->GetComponent<LifecycleProbe>()->lastArg);
}

struct RefusalCase {
  const char* name;
  const char* scene;
  std::vector<std::string> mentions;
};

class SceneRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SceneRefusal, NamesTheFileTheObjectAndTheFieldAndLeavesNothing) {
  const RefusalCase& c = GetParam();
  TestWorld w;
  std::string error = w.Load(c.scene, "levels.json");
  ASSERT_NE("", error);
  for (const std::string& m : c.mentions) EXPECT_NE(std::string::npos, error.find(m)) << error;
  EXPECT_EQ(nullptr, GameObject::Find("/Site")) << "a refused file leaves nothing behind";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneRefusal,
    ::testing::Values(
        RefusalCase{"UnknownComponent", R"({"objects": [{"name": "Site", "components": [{"type": "Nope"}]}]})",
                    {"levels.json", "/Site", "Nope"}},
        RefusalCase{"UnknownField",
                    R"({"objects": [{"name": "Site", "children": [{"name": "Gate", "components": [{"type": "LifecycleProbe", "sped": 1}]}]}]})",
                    {"levels.json", "/Site/Gate", "sped"}},
        RefusalCase{"WrongValueType",
                    R"({"objects": [{"name": "Site", "components": [{"type": "LifecycleProbe", "count": "four"}]}]})",
                    {"/Site", "LifecycleProbe.count", "expected a number"}},
        RefusalCase{"FractionForAnInteger",
                    R"({"objects": [{"name": "Site", "components": [{"type": "LifecycleProbe", "count": 1.5}]}]})",
                    {"LifecycleProbe.count"}},
        RefusalCase{"MissingReference",
                    R"({"objects": [{"name": "Site", "components": [{"type": "LifecycleProbe", "other": "/Site/Ghost"}]}]})",
                    {"/Site", "LifecycleProbe.other", "/Site/Ghost"}},
        RefusalCase{"MissingComponentOnTarget",
                    R"({"objects": [{"name": "Site", "components": [{"type": "LifecycleProbe", "partner": "/Other"}]}, {"name": "Other"}]})",
                    {"LifecycleProbe.partner", "/Other"}},
        RefusalCase{"UnknownOperation",
                    R"({"objects": [{"name": "Site", "components": [{"type": "LifecycleProbe", "onPoke": {"call": "/Site:LifecycleProbe.Jump"}}]}]})",
                    {"/Site", "onPoke", "Jump"}},
        RefusalCase{"BadLayer", R"({"objects": [{"name": "Site", "layer": 40}]})", {"/Site", "layer"}},
        RefusalCase{"UnknownEntry", R"({"objects": [{"name": "Site", "colour": 3}]})", {"/Site", "colour"}},
        RefusalCase{"MissingPrefab", R"({"objects": [{"name": "Site", "prefab": "no_such_prefab"}]})",
                    {"no_such_prefab"}},
        RefusalCase{"NotAScene", R"({"things": []})", {"levels.json", "objects"}}),
    [](const auto& info) { return std::string(info.param.name); });

class PrefabFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("gw_prefabs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "prefabs");
    std::ofstream(dir_ / "prefabs" / "lamp.json") << R"({"object": {"name": "Lamp", "components": [
        {"type": "LifecycleProbe", "label": "lamp", "count": 1, "other": "Bulb"}],
        "children": [{"name": "Bulb", "components": [{"type": "LifecycleProbe", "label": "bulb"}]}]}})";
    std::ofstream(dir_ / "prefabs" / "broken.json") << R"({"object": {"name": "Broken", "components": [
        {"type": "LifecycleProbe", "count": true}]}})";
    old_ = SceneLoader::DataDir();
    SceneLoader::SetDataDir(dir_);
  }
  void TearDown() override {
    SceneLoader::SetDataDir(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

TEST_F(PrefabFiles, InstancesTakeOverridesAndKeepTheirOwnInnerReferences) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"prefab": "lamp", "name": "Lamp A", "position": [1, 0, 0]},
    {"prefab": "lamp", "name": "Lamp B", "overrides": {"": {"LifecycleProbe": {"count": 5}}, "Bulb": {"active": false}}},
    {"name": "Spawner", "components": [{"type": "LifecycleProbe", "other": "prefab:lamp"}]}]})"));
  GameObject* a = GameObject::Find("/Lamp A");
  GameObject* b = GameObject::Find("/Lamp B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(1, a->GetComponent<LifecycleProbe>()->count);
  EXPECT_EQ(5, b->GetComponent<LifecycleProbe>()->count);
  EXPECT_EQ(GameObject::Find("/Lamp B/Bulb"), b->GetComponent<LifecycleProbe>()->other.get());
  EXPECT_FALSE(GameObject::Find("/Lamp B/Bulb")->activeSelf());
  EXPECT_NEAR(1, a->transform().position().x, 1e-6);

  GameObject* tmpl = GameObject::Find("/Spawner")->GetComponent<LifecycleProbe>()->other.get();
  ASSERT_NE(nullptr, tmpl);
  EXPECT_FALSE(tmpl->activeInHierarchy()) << "a template never runs";
  GameObject* spawned = Instantiate(tmpl, Vector3(0, 0, 9), kIdentity);
  EXPECT_EQ("Lamp(Clone)", spawned->name);
  EXPECT_TRUE(spawned->activeInHierarchy());
}

TEST_F(PrefabFiles, AFaultInAPrefabNamesThePrefabFile) {
  TestWorld w;
  std::string error = w.Load(R"({"objects": [{"name": "Site", "prefab": "broken"}]})");
  EXPECT_NE(std::string::npos, error.find("broken.json")) << error;
  EXPECT_NE(std::string::npos, error.find("LifecycleProbe.count")) << error;
}

TEST(SceneFileRepeat, RepeatLaysOutAGrid) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Wall", "tag": "Destructible", "position": [0, 0, 10],
      "repeat": {"count": [4, 3, 1], "spacing": [0.5, 0.25, 1], "stagger": 0.5},
      "components": [{"type": "LifecycleProbe"}]}]})"));
  GameObject* wall = GameObject::Find("/Wall");
  ASSERT_NE(nullptr, wall);
  EXPECT_EQ(12, wall->transform().childCount());
  Transform* last = wall->transform().GetChild(11);
  EXPECT_NEAR(0.5f, last->localPosition.y, 1e-6);
  EXPECT_NEAR(1.5f, last->localPosition.x, 1e-6) << "the top row is not staggered (rows 0 and 2)";
  EXPECT_NEAR(0.25f, wall->transform().GetChild(4)->localPosition.x, 1e-6) << "row 1 shifted by half a brick";
}

}  // namespace
}  // namespace gw::test
