/*
 * Drives the scene manager through a held load, objects that survive a load, a refused scene and
 * unknown scenes. The fixture writes three scene files and a build list into a temporary folder
 * and hands the list to the manager. The tests then load scenes, step frames and look at what is
 * left through GameObject::Find and the static CallLog the probes write to. Loads of listed scenes
 * get frames to finish in, while unknown ones are checked straight after the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/lifecycle_probe.h"
#include "platform/scene_manager.h"

namespace gw::test {
namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by every world in the process, so entries of an earlier test would upset
    // IndexOf and Count.
    CallLog::Clear();
    // The process id keeps test processes that run side by side out of each other's folder; within
    // one process the path repeats, and TearDown empties it.
    dir_ = std::filesystem::temp_directory_path() / ("gw_scenes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Write("first.json", R"({"objects": [{"name": "One", "components": [{"type": "LifecycleProbe", "label": "one"}]},
                                         {"name": "Keeper", "components": [{"type": "LifecycleProbe", "label": "keep"}]}]})");
    Write("second.json", R"({"objects": [{"name": "Two", "components": [{"type": "LifecycleProbe", "label": "two"}]}]})");
    // The count is a text where the probe takes a number, which is what makes this scene fail to
    // load.
    Write("broken.json", R"({"objects": [{"name": "Bad", "components": [{"type": "LifecycleProbe", "count": "x"}]}]})");
    // The order sets the build index: first is 0, second is 1, broken is 2. LoadSceneAsync(1)
    // therefore means "second", and 7 is past the end.
    Write("index.json", R"({"scenes": [{"name": "first", "file": "first.json"}, {"name": "second", "file": "second.json"},
                                       {"name": "broken", "file": "broken.json"}]})");
    std::string error;
    ASSERT_TRUE(w.engine.scenes().LoadBuildList(dir_ / "index.json", &error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  TestWorld w;
  std::filesystem::path dir_;
};

TEST_F(Scenes, AHeldLoadStopsAtNinetyPercentAndKeepsTheOldScene) {
  std::string error;
  ASSERT_TRUE(w.engine.scenes().LoadScene("first", &error)) << error;
  auto op = w.engine.scenes().LoadSceneAsync(1);
  // Has to be cleared before a frame runs, or the load could activate by itself.
  op->allowSceneActivation = false;
  w.Frames(20);
  EXPECT_FLOAT_EQ(0.9f, op->progress());
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(nullptr, GameObject::Find("/One"));
  EXPECT_EQ("first", w.engine.scenes().activeSceneName());

  op->allowSceneActivation = true;
  w.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(1.0f, op->progress());
  EXPECT_EQ(nullptr, GameObject::Find("/One"));
  EXPECT_NE(nullptr, GameObject::Find("/Two"));
  EXPECT_EQ(1, w.engine.scenes().activeSceneBuildIndex());
  EXPECT_LT(CallLog::IndexOf("one:OnDestroy"), CallLog::IndexOf("two:Awake")) << "old scene goes first";
}

TEST_F(Scenes, ObjectsMarkedToSurviveAreKeptAcrossLoads) {
  std::string error;
  ASSERT_TRUE(w.engine.scenes().LoadScene("first", &error)) << error;
  // One comes from the same file and stays unmarked, so its removal shows that the old scene
  // really was unloaded.
  DontDestroyOnLoad(GameObject::Find("/Keeper"));
  w.engine.scenes().LoadSceneAsync("second");
  w.Frames(5);
  EXPECT_NE(nullptr, GameObject::Find("/Keeper"));
  EXPECT_EQ(0, CallLog::Count("keep:OnDestroy"));
  EXPECT_EQ(nullptr, GameObject::Find("/One"));
}

TEST_F(Scenes, ARefusedSceneLeavesTheOldOneRunning) {
  std::string error;
  ASSERT_TRUE(w.engine.scenes().LoadScene("first", &error));
  // The fault turns up before the old scene is torn down, so the operation ends as done with an
  // error and One is still there.
  auto op = w.engine.scenes().LoadSceneAsync("broken");
  w.Frames(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(std::string::npos, op->error().find("broken.json")) << op->error();
  EXPECT_NE(nullptr, GameObject::Find("/One"));
  EXPECT_EQ("first", w.engine.scenes().activeSceneName());
}

TEST_F(Scenes, UnknownNamesAndIndicesAreAnsweredWithAnError) {
  // No frame is stepped: the operation comes back already done, so a caller that waits on isDone
  // is not left hanging.
  EXPECT_TRUE(w.engine.scenes().LoadSceneAsync("nowhere")->isDone());
  EXPECT_FALSE(w.engine.scenes().LoadSceneAsync("nowhere")->error().empty());
  EXPECT_FALSE(w.engine.scenes().LoadSceneAsync(7)->error().empty());
}

}  // namespace
}  // namespace gw::test
