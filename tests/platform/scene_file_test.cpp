/*
 * Feeds JSON scene texts to the loader and checks the live objects that result, or the error text
 * returned when a scene is refused. A plain scene goes straight from text to objects. The prefab
 * tests first write small files to a temporary data folder, so that entries can pull those files
 * in, override them or take one part of them. Results are looked up by absolute path in the
 * current world, so each test makes its TestWorld before it loads. The data folder and the saved
 * keys are shared by the whole process, and the tests that change them put them back or close
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/lifecycle_probe.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/temp_dir.h"

namespace gw::test {
namespace {

// The object "/Other" stands after "/Root" in the text but is referred to from it, so references
// can only be resolved once the later objects exist.
TEST(SceneFile, FillsFieldsOfEveryKindAndResolvesReferences) {
  TestWorld w;
  // Three ways of pointing are mixed here. A path with a leading slash starts at the top of the
  // scene, "Arm" is sought below the object that holds the component, and a colon picks a
  // component on the target. For a call, the part after the dot is the operation. The single
  // number given as scale fills all three axes.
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
  EXPECT_EQ("Player", root->tag());
  EXPECT_EQ(9, root->layer);
  EXPECT_NEAR(90, root->transform().eulerAngles().y, 1e-3);
  EXPECT_EQ(Vector3(2), root->transform().localScale);
  auto* p = root->GetComponent<LifecycleProbe>();
  EXPECT_EQ(4, p->count);
  EXPECT_FLOAT_EQ(2.5f, p->speed);
  EXPECT_TRUE(p->flag);
  // The green byte of #ff8000 is hex 80, which is 128, so the expected value is 128 / 255, about
  // 0.502.
  EXPECT_NEAR(128.0f / 255.0f, p->tint.g, 1e-5);
  EXPECT_EQ((std::vector<std::string>{"x", "y"}), p->words);
  // Arm is inactive, yet it must still be found by path and be a valid target for the references
  // below.
  GameObject* arm = GameObject::Find("/Root/Arm");
  ASSERT_NE(nullptr, arm);
  EXPECT_FALSE(arm->activeSelf());
  EXPECT_EQ(arm, p->other.get());
  EXPECT_EQ(&arm->transform(), p->anchor.get());
  EXPECT_EQ(arm->GetComponent<LifecycleProbe>(), p->partner.get());
  // Asserted rather than expected, because the next line reads the second element.
  ASSERT_EQ(2u, p->group.size());
  EXPECT_EQ("Other", p->group[1]->name);

  // The argument written in the scene travels with the call: Invoke is given nothing, yet the
  // probe on Arm receives "yes", even though Arm is inactive.
  p->onPoke.Invoke();
  EXPECT_EQ("yes", arm->GetComponent<LifecycleProbe>()->lastArg);
}

// One faulty scene and the pieces of text its error has to contain. The name becomes the last part
// of the test's name, so it must be unique in the list and made only of letters, digits and
// underscores, as googletest demands.
struct RefusalCase {
  const char* name;
  const char* scene;
  std::vector<std::string> mentions;
};

class SceneRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The second argument of Load is the file name the message should cite; the scene itself is passed
// as text. Each mention is searched for separately, so the wording and order of the message may
// change freely as long as the pieces stay in it.
TEST_P(SceneRefusal, NamesTheFileTheObjectAndTheFieldAndLeavesNothing) {
  const RefusalCase& c = GetParam();
  TestWorld w;
  std::string error = w.Load(c.scene, "levels.json");
  ASSERT_NE("", error);
  for (const std::string& m : c.mentions) EXPECT_NE(std::string::npos, error.find(m)) << error;
  // The scenes that describe objects call their first one Site, so this single lookup serves the
  // whole list, including faults that sit deeper down, in a child of Site.
  EXPECT_EQ(nullptr, GameObject::Find("/Site")) << "a refused file leaves nothing behind";
}

// The expected path shows how precisely a fault is located: a bad field on a child is reported at
// /Site/Gate, while a child whose own name is unusable is reported at its parent, /Site. In
// RepeatFarTooMany the counts multiply to 10,000,000,000, more than a 32-bit integer holds, so the
// limit must not be tested on a product that has already wrapped round.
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
        RefusalCase{"RepeatNameNotAText",
                    R"({"objects": [{"name": "Site", "children": [{"name": [1, 2], "repeat": {"count": [2, 1, 1], "spacing": [1, 1, 1]}}]}]})",
                    {"/Site", "name"}},
        RefusalCase{"RepeatTagNotAText",
                    R"({"objects": [{"name": "Site", "children": [{"name": "Row", "tag": 5, "repeat": {"count": [2, 1, 1], "spacing": [1, 1, 1]}}]}]})",
                    {"/Site/Row", "tag"}},
        RefusalCase{"RepeatFarTooMany",
                    R"({"objects": [{"name": "Site", "children": [{"name": "Row", "repeat": {"count": [100000, 100000, 1]}}]}]})",
                    {"/Site/Row", "10000"}},
        RefusalCase{"RepeatStaggerNotANumber",
                    R"({"objects": [{"name": "Site", "children": [{"name": "Row", "repeat": {"count": [2, 2, 1], "stagger": "half"}}]}]})",
                    {"/Site/Row", "stagger"}},
        RefusalCase{"OnlyWhenNotAWholeNumber",
                    R"({"objects": [{"name": "Site", "children": [{"name": "Yard", "onlyWhen": {"PlayLevelNumber": "three"}}]}]})",
                    {"/Site/Yard", "onlyWhen"}},
        RefusalCase{"NotAScene", R"({"things": []})", {"levels.json", "objects"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A prefab name no file can carry is refused as one that is not there, not thrown up as an
// exception from the file system (which ended the process).
TEST(SceneRefusalOfNames, APrefabNameTooLongForAFileIsRefusedLikeAMissingFile) {
  TestWorld w;
  // A single file name is limited to 255 bytes on common file systems, so with 5000 characters
  // even asking whether the file exists gives an error other than "not found".
  const std::string scene = R"({"objects": [{"name": "Site", "prefab": ")" + std::string(5000, 'x') + R"("}]})";
  const std::string error = w.Load(scene, "levels.json");
  // Only the first 200 characters are printed on failure, since the message may carry the whole
  // long name; substr accepts a shorter text as well.
  EXPECT_NE(std::string::npos, error.find("levels.json")) << error.substr(0, 200);
  EXPECT_NE(std::string::npos, error.find("cannot be read")) << error.substr(0, 200);
  EXPECT_EQ(nullptr, GameObject::Find("/Site"));
}

// Gives each test its own set of prefab and level files and points the loader at them. A test may
// add or rewrite files under dir_ before it loads.
class PrefabFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests within one process use the same path one after another, which works because TearDown
    // removes it.
    dir_ = std::filesystem::temp_directory_path() / ("gw_prefabs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "prefabs");
    // Each stream is a temporary that is closed at the end of its statement, so the file is
    // complete on disk before anything loads it. The lamp refers to "Bulb" without a leading
    // slash, which lets every copy find its own bulb.
    std::ofstream(dir_ / "prefabs" / "lamp.json") << R"({"object": {"name": "Lamp", "components": [
        {"type": "LifecycleProbe", "label": "lamp", "count": 1, "other": "Bulb"}],
        "children": [{"name": "Bulb", "components": [{"type": "LifecycleProbe", "label": "bulb"}]}]}})";
    // Valid JSON with a wrong value: count takes a number and gets true. The fault therefore shows
    // when the field is filled, not when the file is parsed.
    std::ofstream(dir_ / "prefabs" / "broken.json") << R"({"object": {"name": "Broken", "components": [
        {"type": "LifecycleProbe", "count": true}]}})";
    // Mixes parts that draw with parts that act, listen or are looked up by tag, and has one
    // inactive child. The draw-only tests depend on this mixture.
    std::ofstream(dir_ / "prefabs" / "truck.json") << R"({"object": {"name": "Truck", "tag": "Player", "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "LifecycleProbe", "label": "truck"}],
        "children": [{"name": "Cab", "tag": "driver", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
                     {"name": "Lamp", "active": false, "components": [{"type": "MeshRenderer", "mesh": "sphere"}]},
                     {"name": "Cam", "components": [{"type": "Camera"}, {"type": "AudioSource"}]}]}})";
    std::filesystem::create_directories(dir_ / "levels");
    // Lies in "levels" rather than "prefabs", though scenes name it with the same "prefab" entry.
    // Its root is inactive, so tests can see that this state survives loading.
    std::ofstream(dir_ / "levels" / "level07.json") << R"({"object": {"name": "Level7", "active": false,
        "components": [{"type": "LifecycleProbe", "other": "Start"}],
        "children": [{"name": "Start", "position": [4, 0.3, -2], "rotation": [0, 90, 0]}, {"name": "Zone"}]}})";
    // The old folder must be read before the new one is set, or TearDown would have nothing to go
    // back to.
    old_ = SceneLoader::DataDir();
    SceneLoader::SetDataDir(dir_);
  }
  void TearDown() override {
    // Restored before the files are deleted, so the loader is not left pointing at a folder that
    // is gone.
    SceneLoader::SetDataDir(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

TEST_F(PrefabFiles, InstancesTakeOverridesAndKeepTheirOwnInnerReferences) {
  TestWorld w;
  // Overrides are keyed by the path inside the prefab. Under that come either a component type
  // with its fields, as for count, or an entry of the object itself, as for active.
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"prefab": "lamp", "name": "Lamp A", "position": [1, 0, 0]},
    {"prefab": "lamp", "name": "Lamp B", "overrides": {"": {"LifecycleProbe": {"count": 5}}, "Bulb": {"active": false}}},
    {"name": "Spawner", "components": [{"type": "LifecycleProbe", "other": "prefab:lamp"}]}]})"));
  GameObject* a = GameObject::Find("/Lamp A");
  GameObject* b = GameObject::Find("/Lamp B");
  ASSERT_TRUE(a && b);
  // Lamp A keeps the 1 from the file although Lamp B is built from the same prefab with 5: an
  // override must touch its own copy and not the shared source.
  EXPECT_EQ(1, a->GetComponent<LifecycleProbe>()->count);
  EXPECT_EQ(5, b->GetComponent<LifecycleProbe>()->count);
  EXPECT_EQ(GameObject::Find("/Lamp B/Bulb"), b->GetComponent<LifecycleProbe>()->other.get());
  EXPECT_FALSE(GameObject::Find("/Lamp B/Bulb")->activeSelf());
  EXPECT_NEAR(1, a->transform().position().x, 1e-6);

  // A "prefab:" reference yields an object kept as a pattern for copies, not one placed in the
  // scene.
  GameObject* tmpl = GameObject::Find("/Spawner")->GetComponent<LifecycleProbe>()->other.get();
  ASSERT_NE(nullptr, tmpl);
  EXPECT_FALSE(tmpl->activeInHierarchy()) << "a template never runs";
  // The copy is active although its template is not, so whatever holds the template back must not
  // be carried over by Instantiate.
  GameObject* spawned = Instantiate(tmpl, Vector3(0, 0, 9), kIdentity);
  EXPECT_EQ("Lamp(Clone)", spawned->name);
  EXPECT_TRUE(spawned->activeInHierarchy());
}

TEST_F(PrefabFiles, AChangedPrefabFileIsReadAgainByTheNextLoad) {
  TestWorld w;
  // Opening the stream truncates the file, so each call replaces the former text completely.
  auto write = [&](int count) {
    std::ofstream(dir_ / "prefabs" / "sign.json")
        << R"({"object": {"name": "Sign", "components": [{"type": "LifecycleProbe", "count": )" << count << "}]}}";
  };
  auto counts = [] {
    std::vector<int> out;
    // The cast relies on FindComponents returning only components of the type named.
    for (Behaviour* b : Engine::Get().FindComponents("LifecycleProbe")) out.push_back(static_cast<LifecycleProbe*>(b)->count);
    return out;
  };
  const char* scene = R"({"objects": [{"prefab": "sign", "name": "A"}, {"prefab": "sign", "name": "B"}]})";
  write(3);
  ASSERT_EQ("", w.Load(scene));
  EXPECT_EQ((std::vector<int>{3, 3}), counts());
  // Going from 3 to 1234 makes the file three bytes longer, so a change can be noticed by size
  // even when both writes carry the same time stamp.
  write(1234);  // another size, whatever the clock's grain
  // Without this the two objects of the first load would still be counted, and the list would hold
  // four values instead of two.
  Engine::Get().DestroyAll();
  ASSERT_EQ("", w.Load(scene));
  EXPECT_EQ((std::vector<int>{1234, 1234}), counts());
}

TEST_F(PrefabFiles, LevelFilesAreFoundAndAPartOfOneStandsAlone) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"name": "Levels", "children": [{"prefab": "level07"}]},
    {"name": "StartPoints", "children": [{"prefab": "level07", "part": "Start", "name": "Start7"}]}]})"));
  // The entry gives no name, so the object takes the one written in the level file.
  GameObject* level = GameObject::Find("/Levels/Level7");
  ASSERT_NE(nullptr, level);
  EXPECT_FALSE(level->activeSelf());
  EXPECT_EQ(GameObject::Find("/Levels/Level7/Start"), level->GetComponent<LifecycleProbe>()->other.get());
  GameObject* start = GameObject::Find("/StartPoints/Start7");
  ASSERT_NE(nullptr, start);
  // Start is taken out without its parent or its sibling Zone, but keeps its own position and
  // rotation. A turn of 90 degrees about y carries the forward direction (0, 0, 1) to (1, 0, 0),
  // hence the x of 1 below.
  EXPECT_EQ(0, start->transform().childCount());
  EXPECT_NEAR(4, start->transform().position().x, 1e-6);
  EXPECT_NEAR(1, (start->transform().rotation() * Vector3(0, 0, 1)).x, 1e-5) << "turned to face +x";
  EXPECT_EQ(nullptr, GameObject::Find("/StartPoints/Start7/Zone")) << "only the part is built";

  // A part that does not exist is refused, and the message names both the level file and the part
  // asked for.
  std::string error = w.Load(R"({"objects": [{"prefab": "level07", "part": "Exit"}]})");
  EXPECT_NE(std::string::npos, error.find("level07.json")) << error;
  EXPECT_NE(std::string::npos, error.find("'Exit'")) << error;
}

// A scene lists every level but builds only the one played; the others stand empty in its list.
TEST_F(PrefabFiles, OnlyWhenBuildsAnObjectOnlyWhileTheSavedKeyHoldsItsValue) {
  // Declared first so that the folder outlives the open store; Prefs::Close at the end of the test
  // runs before the folder is removed.
  TempDir store;
  Prefs::Open(store.path() / "prefs.sqlite");
  // Keeper points into Level7 through each kind of reference, so one load shows how all of them
  // behave when the level is left out.
  const std::string scene = R"({"objects": [
    {"name": "Levels", "children": [{"prefab": "level07", "onlyWhen": {"Level": 7}}, {"name": "Level8", "onlyWhen": {"Level": 8}}]},
    {"name": "Keeper", "components": [{"type": "LifecycleProbe", "other": "/Levels/Level7/Start", "anchor": "/Levels/Level7/Zone",
                                       "partner": "/Levels/Level7:LifecycleProbe", "group": ["/Levels/Level7/Start", "/Keeper"],
                                       "onPoke": {"call": "/Levels/Level7:LifecycleProbe.PokeWith"}}]}]})";
  // With 7 saved the level is built with its two children, Start and Zone. With 3 neither level
  // matches and both stay empty. A new TestWorld in each round keeps the objects of the first out
  // of the second.
  for (int played : {7, 3}) {
    SCOPED_TRACE("level " + std::to_string(played));
    TestWorld w;
    Prefs::SetInt("Level", played);
    ASSERT_EQ("", w.Load(scene));
    // The entry has no name of its own, so even for a level that is not built the name Level7 has
    // to come from the prefab file.
    GameObject* level = GameObject::Find("/Levels/Level7");
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(played == 7 ? 2 : 0, level->transform().childCount());
    EXPECT_EQ(played == 7, level->GetComponent<LifecycleProbe>() != nullptr);
    ASSERT_EQ(2, GameObject::Find("/Levels")->transform().childCount()) << "the list keeps its order";
    EXPECT_EQ("Level8", GameObject::Find("/Levels")->transform().GetChild(1)->gameObject()->name);
    // References into a level that was left out become null instead of refusing the scene. The
    // group keeps its length of 2 with null in the first place, so the later entry does not move
    // to another index.
    auto* keeper = GameObject::Find("/Keeper")->GetComponent<LifecycleProbe>();
    EXPECT_EQ(played == 7, keeper->other.get() != nullptr);
    EXPECT_EQ(played == 7, keeper->anchor.get() != nullptr);
    EXPECT_EQ(played == 7, keeper->partner.get() != nullptr);
    ASSERT_EQ(2u, keeper->group.size());
    EXPECT_EQ(played == 7, keeper->group[0].get() != nullptr);
    EXPECT_EQ(GameObject::Find("/Keeper"), keeper->group[1].get());
  }
  TestWorld w;
  Prefs::SetInt("Level", 3);
  // The path lacks "/Levels", so it does not lead into the object that was left out. The leniency
  // covers only targets beneath such an object, and a plainly wrong path is still an error.
  std::string error = w.Load(R"({"objects": [{"name": "Levels", "children": [{"prefab": "level07", "onlyWhen": {"Level": 7}}]},
    {"name": "Keeper", "components": [{"type": "LifecycleProbe", "other": "/Level7/Start"}]}]})");
  EXPECT_NE(std::string::npos, error.find("/Level7/Start")) << "a path that leads nowhere still refuses: " << error;
  Prefs::Close();
}

TEST_F(PrefabFiles, ADrawOnlyCopyKeepsItsMeshesAndNothingThatActsOrIsLookedFor) {
  TestWorld w;
  // Both copies come from the same file, so Working proves that the parts missing from Scenery
  // were there to be left out.
  ASSERT_EQ("", w.Load(R"({"objects": [
    {"prefab": "truck", "name": "Working"},
    {"prefab": "truck", "name": "Scenery", "drawOnly": true, "position": [3, 0, 0],
     "overrides": {"": {"LifecycleProbe": {"count": 2}}, "Lamp": {"active": true}}}]})"));
  GameObject* working = GameObject::Find("/Working");
  GameObject* scenery = GameObject::Find("/Scenery");
  ASSERT_TRUE(working && scenery);
  EXPECT_NE(nullptr, working->GetComponent<Rigidbody>());
  EXPECT_EQ("Player", working->tag());

  EXPECT_EQ(nullptr, scenery->GetComponent<Rigidbody>());
  EXPECT_EQ(nullptr, scenery->GetComponent<BoxCollider>());
  EXPECT_EQ(nullptr, scenery->GetComponent<LifecycleProbe>()) << "an override of a left-out component is passed over";
  // The tag falls back to the default on the root and on Cab alike, so a search by tag meets the
  // working truck and not its scenery.
  EXPECT_EQ("Untagged", scenery->tag());
  EXPECT_NEAR(3, scenery->transform().position().x, 1e-6);
  GameObject* cab = GameObject::Find("/Scenery/Cab");
  ASSERT_NE(nullptr, cab);
  EXPECT_NE(nullptr, cab->GetComponent<MeshRenderer>());
  EXPECT_EQ("Untagged", cab->tag());
  // The file has Lamp inactive and the override turns it on; being draw-only drops components, not
  // the settings of objects.
  EXPECT_TRUE(GameObject::Find("/Scenery/Lamp")->activeSelf()) << "overrides of the object itself still apply";
  GameObject* cam = GameObject::Find("/Scenery/Cam");
  ASSERT_NE(nullptr, cam);
  EXPECT_EQ(nullptr, cam->GetComponent<Camera>());
  EXPECT_EQ(nullptr, cam->GetComponent<AudioSource>());

  // Neither true or false nor a list of types, so the value is refused and not read as a yes.
  std::string error = w.Load(R"({"objects": [{"prefab": "truck", "drawOnly": "yes"}]})");
  EXPECT_NE(std::string::npos, error.find("drawOnly")) << error;
}

// The list adds to what is kept: the named LifecycleProbe stays along with the meshes, while the
// unlisted Rigidbody still goes. Entries must be texts, so the number 3 is refused.
TEST_F(PrefabFiles, ADrawOnlyCopyKeepsTheComponentTypesItLists) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"prefab": "truck", "name": "Scenery", "drawOnly": ["LifecycleProbe"]}]})"));
  GameObject* scenery = GameObject::Find("/Scenery");
  ASSERT_NE(nullptr, scenery);
  EXPECT_NE(nullptr, scenery->GetComponent<LifecycleProbe>());
  EXPECT_EQ(nullptr, scenery->GetComponent<Rigidbody>());
  EXPECT_NE(nullptr, GameObject::Find("/Scenery/Cab")->GetComponent<MeshRenderer>());
  std::string error = w.Load(R"({"objects": [{"prefab": "truck", "drawOnly": [3]}]})");
  EXPECT_NE(std::string::npos, error.find("drawOnly")) << error;
}

TEST_F(PrefabFiles, AFaultInAPrefabNamesThePrefabFile) {
  TestWorld w;
  // The scene text itself is sound; the error must lead to the prefab file that holds the bad
  // value, and to the field in it.
  std::string error = w.Load(R"({"objects": [{"name": "Site", "prefab": "broken"}]})");
  EXPECT_NE(std::string::npos, error.find("broken.json")) << error;
  EXPECT_NE(std::string::npos, error.find("LifecycleProbe.count")) << error;
}

TEST_F(PrefabFiles, PrefabsNamedInsideOtherPrefabsAreBuiltAndAnUnreadableOneNamesItsFile) {
  std::ofstream(dir_ / "prefabs" / "shed.json") << R"({"object": {"name": "Shed", "children": [
      {"prefab": "truck", "name": "Parked"}, {"prefab": "lamp", "name": "Porch"}]}})";
  // The yard reaches the lamp in three ways: as its own child, inside the shed, and as a template
  // reference. It also names the unreadable file, but below an object whose key does not match.
  std::ofstream(dir_ / "prefabs" / "yard.json") << R"({"object": {"name": "Yard", "components": [
      {"type": "LifecycleProbe", "other": "prefab:lamp"}], "children": [{"prefab": "shed"}, {"prefab": "lamp"},
      {"name": "Later", "onlyWhen": {"NoSuchKey": 1}, "children": [{"prefab": "unparsable"}]}]}})";
  // Breaks off in the middle of an entry, so parsing fails before any object can be described.
  std::ofstream(dir_ / "prefabs" / "unparsable.json") << R"({"object": {"name": )";
  {
    TestWorld w;
    // The unreadable file is named only where a saved key keeps it from being built.
    ASSERT_EQ("", w.Load(R"({"objects": [{"prefab": "yard", "name": "Yard"},
        {"name": "Never", "onlyWhen": {"NoSuchKey": 1}, "children": [{"prefab": "unparsable"}]}]})"));
    // Three files deep: the yard holds the shed, the shed holds the truck under the name Parked,
    // and the truck brings its Cab.
    EXPECT_NE(nullptr, GameObject::Find("/Yard/Shed/Parked/Cab"));
    EXPECT_NE(nullptr, GameObject::Find("/Yard/Shed/Porch/Bulb"));
    EXPECT_NE(nullptr, GameObject::Find("/Yard/Lamp/Bulb"));
    auto* probe = GameObject::Find("/Yard")->GetComponent<LifecycleProbe>();
    ASSERT_NE(nullptr, probe->other.get());
    EXPECT_EQ("Lamp", probe->other->name);
  }
  // Now the shed names the unreadable file with no condition around it. The first world has
  // already ended with its block, so the lookup at the end cannot find the earlier yard.
  std::ofstream(dir_ / "prefabs" / "shed.json") << R"({"object": {"name": "Shed", "children": [
      {"prefab": "truck"}, {"prefab": "unparsable"}]}})";
  TestWorld w;
  std::string error = w.Load(R"({"objects": [{"prefab": "yard", "name": "Yard"}]})");
  // The message names the innermost file that failed, not the yard or the shed that led to it, and
  // the whole yard is given up.
  EXPECT_NE(std::string::npos, error.find("unparsable.json: not valid JSON")) << error;
  EXPECT_EQ(nullptr, GameObject::Find("/Yard"));
}

TEST(SceneFileRepeat, RepeatLaysOutAGrid) {
  TestWorld w;
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Wall", "tag": "Destructible", "position": [0, 0, 10],
      "repeat": {"count": [4, 3, 1], "spacing": [0.5, 0.25, 1], "stagger": 0.5},
      "components": [{"type": "LifecycleProbe"}]}]})"));
  GameObject* wall = GameObject::Find("/Wall");
  ASSERT_NE(nullptr, wall);
  // 4 x 3 x 1 gives 12 copies, with x counting fastest. Child 11 is column 3 of row 2, at x = 3 *
  // 0.5 = 1.5 and y = 2 * 0.25 = 0.5. Child 4 is column 0 of row 1, moved by the stagger of 0.5
  // times the spacing of 0.5, so x = 0.25.
  EXPECT_EQ(12, wall->transform().childCount());
  Transform* last = wall->transform().GetChild(11);
  EXPECT_NEAR(0.5f, last->localPosition.y, 1e-6);
  EXPECT_NEAR(1.5f, last->localPosition.x, 1e-6) << "the top row is not staggered (rows 0 and 2)";
  EXPECT_NEAR(0.25f, wall->transform().GetChild(4)->localPosition.x, 1e-6) << "row 1 shifted by half a brick";
}

TEST(SceneFileRepeat, AlongARoutePlacesCopiesOnEachLegToBothSides) {
  TestWorld w;
  // Each value of "at" is a fraction of a leg: on a leg 20 long, 0.25 and 0.5 give 5 and 10.
  // Positive sides lie to the right of the direction of travel and negative ones to the left.
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Cones", "position": [0, 0, 5],
      "repeat": {"along": [[0, 0, 0], [0, 0, 20], [20, 0, 20]], "at": [0.25, 0.5], "sides": [2, -2]}}]})"));
  Transform& cones = GameObject::Find("/Cones")->transform();
  ASSERT_EQ(8, cones.childCount()) << "two legs, two places each, two sides";
  struct Expect { int child; float x, z; };
  // Sides change fastest, then places, then legs. Child 3 is leg 0, second place, second side: x =
  // -2, z = 10. Child 4 starts leg 1 at x = 5, and 2 to its right is z = 20 - 2 = 18.
  for (Expect e : {Expect{0, 2, 5}, Expect{1, -2, 5}, Expect{3, -2, 10},  // first leg runs along +z: right is +x
                   Expect{4, 5, 18}, Expect{5, 5, 22}, Expect{7, 10, 22}}) {  // second leg along +x: right is -z
    Transform* c = cones.GetChild(e.child);
    EXPECT_NEAR(e.x, c->localPosition.x, 1e-5) << e.child;
    EXPECT_NEAR(e.z, c->localPosition.z, 1e-5) << e.child;
  }
  // The local z of 5 adds to the holder's z of 5. The copies are numbered from 0, so the eighth is
  // called "Cones (7)".
  EXPECT_NEAR(10, cones.GetChild(0)->position().z, 1e-5) << "placed under the holder's own transform";
  EXPECT_EQ("Cones (7)", cones.GetChild(7)->gameObject()->name);
}

TEST(SceneFileRepeat, CirclePlacesCopiesRoundTheCentreTakingTheRadiiInTurn) {
  TestWorld w;
  // Four copies stand 90 degrees apart, beginning at 90, and the two radii alternate as 30, 40,
  // 30, 40.
  ASSERT_EQ("", w.Load(R"({"objects": [{"name": "Trees",
      "repeat": {"circle": [10, 0, 60], "radius": [30, 40], "count": 4, "from": 90}}]})"));
  Transform& trees = GameObject::Find("/Trees")->transform();
  ASSERT_EQ(4, trees.childCount());
  struct Expect { float x, z; };
  // With angles measured from +z towards +x, x = 10 + r * sin(a) and z = 60 + r * cos(a). The
  // first copy, 90 degrees at radius 30, lands on (40, 60); the second, 180 degrees at radius 40,
  // on (10, 20).
  const Expect expect[] = {{40, 60}, {10, 20}, {-20, 60}, {10, 100}};  // 90, 180, 270, 360 degrees from +z
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(expect[k].x, trees.GetChild(k)->localPosition.x, 1e-4) << k;
    EXPECT_NEAR(expect[k].z, trees.GetChild(k)->localPosition.z, 1e-4) << k;
  }
  // Layouts that could place nothing are refused rather than built empty: a circle with a count of
  // 0, and a route with a single point, which has no leg.
  EXPECT_NE("", w.Load(R"({"objects": [{"name": "Ring", "repeat": {"circle": [0, 0, 0], "radius": 5, "count": 0}}]})"));
  EXPECT_NE("", w.Load(R"({"objects": [{"name": "Row", "repeat": {"along": [[0, 0, 0]]}}]})"));
}

}  // namespace
}  // namespace gw::test
