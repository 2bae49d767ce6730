#pragma once
// A small world for tests: an engine with fixed 1/60 s frames and helpers to build scenes from
// JSON text and to step time.
#include <memory>
#include <string>
#include <vector>

#include "common/level_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/temp_dir.h"

namespace gw::test {

struct TestWorld {
  Engine engine;
  std::unique_ptr<TempDir> store;

  ~TestWorld() {
    if (store) Prefs::Close();
  }

  GameObject* Create(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // Builds and wakes a scene written as JSON text; returns the refusal message, or "" on success.
  std::string Load(const std::string& text, const std::string& label = "test.json") {
    std::string error;
    if (!SceneLoader::Load(json::parse(text), label, &error)) return error.empty() ? "refused" : error;
    return "";
  }
  // The shipped play scene as it is built for `level` (a store of the world's own holds the
  // level), left asleep; nullptr and the message in *error when refused.
  GameObject* BuildPlayScene(int level, std::string* error) {
    if (!store) {
      store = std::make_unique<TempDir>();
      Prefs::Open(store->path() / "prefs.sqlite");
    }
    Prefs::SetInt(keys::kPlayLevelNumber, level);
    json play;
    if (!SceneLoader::ReadJsonFile(SceneLoader::DataDir() / "scenes" / "gameplay.json", &play, error)) return nullptr;
    return SceneLoader::BuildInactive(play, "gameplay", error);
  }
  void Frames(int n) { engine.StepFrames(n); }
  void Seconds(double s) { engine.StepSeconds(s); }
};

// Records every lifecycle call of every probe, as "name:Step".
struct CallLog {
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Add(const std::string& s) { Lines().push_back(s); }
  static void Clear() { Lines().clear(); }
  static int Count(const std::string& s) {
    int n = 0;
    for (auto& l : Lines()) n += l == s;
    return n;
  }
  static int IndexOf(const std::string& s) {
    for (size_t i = 0; i < Lines().size(); ++i)
      if (Lines()[i] == s) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace gw::test
