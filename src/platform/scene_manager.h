#pragma once
// Scenes by name and build index, loaded at a frame boundary. A load can be held back: with
// allowSceneActivation false it stops at progress 0.9 and the old scene stays until released.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class Engine;
class GameObject;

class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  std::filesystem::path file_;
  float progress_ = 0;
  bool done_ = false;
  int framesWaited_ = 0;
  std::string error_;
};

class SceneManager {
 public:
  struct Entry {
    std::string name;
    std::filesystem::path file;
  };
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // The build list: index 0 first. Reads {"scenes": [{"name": ..., "file": ...}, ...]}.
  bool LoadBuildList(const std::filesystem::path& indexFile, std::string* error);
  void SetBuildList(std::vector<Entry> entries) { entries_ = std::move(entries); }
  const std::vector<Entry>& buildList() const { return entries_; }
  int BuildIndexOf(const std::string& name) const;

  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads right now (start-up and tests).
  bool LoadScene(const std::string& name, std::string* error);

  const std::string& activeSceneName() const { return active_; }
  int activeSceneBuildIndex() const { return BuildIndexOf(active_); }
  // Scenes activated since the start, reloads of the same scene included.
  int scenesLoaded() const { return scenesLoaded_; }

  // Advances pending loads; called by the engine at the start of each frame.
  void BeginFrame();

 private:
  bool Activate(AsyncOperation& op);
  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::string active_;
  int scenesLoaded_ = 0;
};

}  // namespace gw
