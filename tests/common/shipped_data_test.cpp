// Every scene, prefab and level file the game ships is taken by the loader, and the tags the code
// looks for are spelled as the data spells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/tags.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "test_world.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Tags the code looks for that no shipped level places yet.
const std::set<std::string> kAwaitingTheirLevels = {tags::kFinish};

// Adds the tag of this object and of everything below it. The set keeps one copy of each tag,
// however many objects carry it.
void CollectTags(const Transform& t, std::set<std::string>& out) {
  out.insert(t.gameObject()->tag());
  for (const Transform* c : t.children()) CollectTags(*c, out);
}

// Builds a document without waking it (no component runs), keeps its tags and throws it away.
std::string BuildAndCollect(const json& doc, const std::string& label, std::set<std::string>& tags) {
  // An empty return value means success, so a refusal that left no message must still return some
  // text, here "refused". The holder is destroyed at once so that its objects are gone before the
  // next document is built.
  std::string error;
  GameObject* holder = SceneLoader::BuildInactive(doc, label, &error);
  if (!holder) return error.empty() ? "refused" : error;
  CollectTags(holder->transform(), tags);
  Engine::Get().DestroyImmediate(holder);
  return "";
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // The order of a directory iterator is unspecified. Sorting makes the refusals come out in the
  // same order on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

// Loads all the shipped files once for the whole suite and keeps what was found in shared statics,
// which the tests then only read. Loading per test would repeat the slow part for each of them.
class ShippedData : public ::testing::Test {
 protected:
  // Scenes go first, because the check of prefabs and levels may need the play scene found among
  // them. The world has to exist before anything is built, and it lives until the end of this
  // function. A failed ASSERT returns from here early, leaving the shared results incomplete.
  static void SetUpTestSuite() {
    TestWorld w;
    const fs::path data = SceneLoader::DataDir();
    json index;
    std::string error;
    ASSERT_TRUE(SceneLoader::ReadJsonFile(data / "scenes" / "index.json", &index, &error)) << error;
    json play;
    for (const json& scene : index["scenes"]) {
      json doc;
      const fs::path file = data / "scenes" / scene["file"].get<std::string>();
      ASSERT_TRUE(SceneLoader::ReadJsonFile(file, &doc, &error)) << error;
      Refusals() += Note(file, BuildAndCollect(doc, file.string(), Tags()));
      ++Count();
      // The play scene's document is kept for the prefabs that cannot load alone.
      if (scene["name"] == "gameplay") play = doc;
    }
    ASSERT_TRUE(play.is_object()) << "no play scene in the build list";
    for (const char* folder : {"prefabs", "levels"})
      for (const fs::path& file : JsonFiles(data / folder)) {
        // Wraps the file in a document with a single object that names it by its stem: level3.json
        // gives {"objects": [{"prefab": "level3"}]}. The inner braces are needed so that the array
        // holds an object and not a bare pair of strings.
        json alone = {{"objects", json::array({{{"prefab", file.stem().string()}}})}};
        std::string error = BuildAndCollect(alone, file.string(), Tags());
        if (!error.empty()) {
          // A part of the play scene (its HUD, its cut-scene rig) refers to the scene's objects.
          json within = play;
          // Works on a copy, so each file is tried in the untouched play scene and not beside the
          // prefabs checked before it.
          within["objects"].push_back({{"prefab", file.stem().string()}, {"name", "Checked"}});
          // Success inside the play scene clears the first error. If both attempts fail, the error
          // from loading alone is the one reported.
          if (BuildAndCollect(within, file.string(), Tags()).empty()) error.clear();
        }
        Refusals() += Note(file, error);
        ++Count();
      }
  }
  // Gives nothing for a file that loaded and one line for a refused one, such as "level3.json:
  // refused".
  static std::string Note(const fs::path& file, const std::string& error) {
    return error.empty() ? "" : file.filename().string() + ": " + error + "\n";
  }
  // A static inside a function is built on first use, so the suite's setup and the tests share one
  // set without a separate definition outside the class.
  static std::set<std::string>& Tags() {
    static std::set<std::string> tags;
    return tags;
  }
  static std::string& Refusals() {
    static std::string refusals;
    return refusals;
  }
  static int& Count() {
    static int n = 0;
    return n;
  }
};

// Refusals are gathered in one string, so a single failure lists every refused file. The count
// guards against an empty or misplaced data folder, where nothing would be refused because nothing
// was tried.
TEST_F(ShippedData, EverySceneAndPrefabAndLevelFileLoads) {
  EXPECT_EQ("", Refusals());
  EXPECT_GE(Count(), 3 + 20) << "the scenes of the build list and the twenty levels at least";
}

// This direction catches a misspelled tag in the data; the test after the source scan checks the
// other direction.
TEST_F(ShippedData, EveryTagInTheDataIsOneTheCodeKnows) {
  std::set<std::string> known(std::begin(tags::kAll), std::end(tags::kAll));
  for (const std::string& tag : Tags()) EXPECT_TRUE(known.count(tag)) << "tag \"" << tag << "\" is not in common/tags.h";
}

// Reads which tag constants the game folders use (the code, not a list kept by hand).
std::map<std::string, std::string> TagConstantsUsedByTheCode() {
  std::map<std::string, std::string> byName;
  std::ifstream header(fs::path(GW_SOURCE_DIR) / "src/common/tags.h");
  std::stringstream text;
  text << header.rdbuf();
  std::string h = text.str();
  // Captures a constant's name and its text. The raw string needs its own delimiter, because the
  // pattern itself contains a parenthesis followed by a quote, which would end a plain one.
  std::regex decl(R"re(constexpr const char\* (k\w+) = "([^"]*)")re");
  for (auto it = std::sregex_iterator(h.begin(), h.end(), decl); it != std::sregex_iterator(); ++it)
    byName[(*it)[1]] = (*it)[2];
  std::map<std::string, std::string> used;
  // Only the qualified form counts as a use, so the declarations in the header do not make a tag
  // used. The match is purely textual: a mention in a comment counts too.
  std::regex use(R"(tags::(k\w+))");
  for (const auto& e : fs::recursive_directory_iterator(fs::path(GW_SOURCE_DIR) / "src")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream s;
    s << in.rdbuf();
    std::string src = s.str();
    // Names that are not single string constants, such as kAll, were not captured from the header
    // and are dropped here.
    for (auto it = std::sregex_iterator(src.begin(), src.end(), use); it != std::sregex_iterator(); ++it)
      if (byName.count((*it)[1])) used[(*it)[1]] = byName[(*it)[1]];
  }
  return used;
}

TEST_F(ShippedData, EveryTagTheCodeLooksForIsPlacedByTheData) {
  std::map<std::string, std::string> used = TagConstantsUsedByTheCode();
  // Without this check a scan that found nothing would leave the loop below empty, and the test
  // would pass without testing anything.
  ASSERT_TRUE(used.count("kPlayer")) << "the source scan found no tag constants";
  for (const auto& [name, tag] : used) {
    if (tag == tags::kUntagged || kAwaitingTheirLevels.count(tag)) continue;
    EXPECT_TRUE(Tags().count(tag)) << "tags::" << name << " (\"" << tag << "\") is on no object of the shipped data";
  }
}

// Each level is its own place: it paints its own ground, and neither its ground nor its props
// are another level's.
TEST(ShippedLevels, EachHasItsOwnGroundAndProps) {
  // Both maps go from the dumped content to the level that used it first. When emplace meets the
  // same content again it inserts nothing and returns the earlier entry, so the message can name
  // the level that was copied.
  std::map<std::string, std::string> grounds, props;
  for (const fs::path& file : JsonFiles(SceneLoader::DataDir() / "levels")) {
    SCOPED_TRACE(file.filename().string());
    json doc;
    std::string error;
    ASSERT_TRUE(SceneLoader::ReadJsonFile(file, &doc, &error)) << error;
    json ground, prop;
    for (const json& child : doc["object"]["children"]) {
      if (child.value("name", "") == "Ground") ground = child;
      if (child.value("name", "") == "Props") prop = child;
    }
    ASSERT_TRUE(ground.is_object()) << "no Ground";
    ASSERT_TRUE(prop.is_object()) << "no Props";
    ASSERT_EQ(1u, ground["components"].size());
    const std::string name = file.stem().string();
    EXPECT_EQ("SiteGround", ground["components"][0].value("type", ""));
    // The number is taken from the file name: "level7" without its first five letters gives 7.
    EXPECT_EQ(std::stoi(name.substr(std::string("level").size())), ground["components"][0].value("level", 0))
        << "the ground paints for its own level";
    EXPECT_FALSE(ground.value("children", json::array()).empty()) << "a ground without patches";
    auto [g, newGround] = grounds.emplace(ground["children"].dump(), name);
    EXPECT_TRUE(newGround) << "the ground of " << g->second;
    auto [p, newProps] = props.emplace(prop["children"].dump(), name);
    EXPECT_TRUE(newProps) << "the props of " << p->second;
  }
  EXPECT_EQ(20u, grounds.size());
}

// The job line of a delivery level names the cargo its truck carries on the bed.
TEST(ShippedObjectives, EachDeliveryLevelsJobNamesItsCargo) {
  for (int level = keys::kFirstLevel; level <= keys::kLastLevel; ++level) {
    const LevelRules& rules = RulesOf(level);
    // The cargo decides first; the loading area matters only when no listed cargo matches. Levels
    // that fit none of these get nullptr and are skipped, as their job has no cargo to name.
    const char* cargo = rules.cargo == Cargo::RoadBlockers ? "road blockers"
                        : rules.cargo == Cargo::WoodDrums  ? "wooden drums"
                        : rules.cargo == Cargo::Bricks     ? "bricks"
                        : rules.loadingArea == LoadingArea::Barrels ? "barrels"
                                                                    : nullptr;
    if (!cargo) continue;
    const std::string job = Settings::Get("objectives", "level" + std::to_string(level));
    EXPECT_NE(std::string::npos, job.find(cargo)) << "level " << level << ": \"" << job << "\" should name " << cargo;
  }
}

}  // namespace
}  // namespace gw::test
