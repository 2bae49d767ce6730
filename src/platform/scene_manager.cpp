/*
 * Keeps the build list and swaps the running scene. LoadSceneAsync only queues an operation, which
 * BeginFrame advances and later activates; LoadScene queues one too but takes it out again and
 * activates it at once. Both paths end in Activate, which builds the new objects before the old
 * ones go. The caller and the queue share each operation, so progress, errors and
 * allowSceneActivation are passed through it.
 */
#include "platform/scene_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace gw {

bool SceneManager::LoadBuildList(const std::filesystem::path& indexFile, std::string* error) {
  json doc;
  if (!SceneLoader::ReadJsonFile(indexFile, &doc, error)) return false;
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
    if (error) *error = indexFile.string() + ": expected a list \"scenes\"";
    return false;
  }
  // Filled aside and moved in at the end, so a refused index file leaves the current list as it
  // was.
  std::vector<Entry> list;
  for (auto& s : doc["scenes"]) {
    if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() ||
        !s["file"].is_string()) {
      if (error) *error = indexFile.string() + ": each scene needs a \"name\" and a \"file\", got " + s.dump();
      return false;
    }
    // File names are relative to the folder of the index file, not to the working directory.
    list.push_back({s["name"].get<std::string>(), indexFile.parent_path() / s["file"].get<std::string>()});
  }
  entries_ = std::move(list);
  return true;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  int index = BuildIndexOf(name);
  if (index < 0) {
    op->error_ = "scene '" + name + "' is not in the build list";
    op->done_ = true;
    spdlog::error("cannot load scene: {}", op->error_);
    return op;
  }
  op->file_ = entries_[index].file;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    auto op = std::make_shared<AsyncOperation>();
    op->error_ = "no scene at build index " + std::to_string(buildIndex);
    op->done_ = true;
    spdlog::error("cannot load scene: {}", op->error_);
    return op;
  }
  return LoadSceneAsync(entries_[buildIndex].name);
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
  auto op = LoadSceneAsync(name);
  // Done straight after the request means the name lookup failed and nothing was queued.
  if (op->done_) {
    if (error) *error = op->error_;
    return false;
  }
  // The request was queued as well; left there, it would stay in the list, done and skipped on
  // each frame.
  pending_.erase(std::remove(pending_.begin(), pending_.end(), op), pending_.end());
  bool ok = Activate(*op);
  if (!ok && error) *error = op->error_;
  return ok;
}

bool SceneManager::Activate(AsyncOperation& op) {
  json doc;
  std::string err;
  GameObject* holder = nullptr;
  if (SceneLoader::ReadJsonFile(op.file_, &doc, &err)) holder = SceneLoader::BuildInactive(doc, op.file_.string(), &err);
  op.done_ = true;
  if (!holder) {
    // The old scene stays: a refused file must not leave the player on an empty screen.
    op.error_ = err;
    spdlog::error("scene '{}' refused: {}", op.scene_, err);
    return false;
  }
  // The new scene's objects are built but asleep; take the old scene away, then wake them.
  holder->SetActive(false);
  GameObject* keep = holder;
  engine_.UnloadSceneObjectsExcept(keep);
  // Set before the wake, so scripts that start with the new scene already read its name.
  active_ = op.scene_;
  ++scenesLoaded_;
  engine_.NotifySceneLoaded();
  SceneLoader::Wake(holder);
  op.progress_ = 1;
  spdlog::debug("scene '{}' loaded", op.scene_);
  return true;
}

void SceneManager::BeginFrame() {
  if (pending_.empty()) return;
  // A copy, because the erase below would shift the list under op while Activate still uses it.
  auto ops = pending_;
  for (auto& op : ops) {
    if (op->done_) continue;
    // A load takes a few frames to reach 0.9; then it waits for activation.
    ++op->framesWaited_;
    op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->framesWaited_));
    // The third frame reaches 0.9. A held load is passed over, so a later request can activate
    // before it.
    if (op->progress_ < 0.9f || !op->allowSceneActivation) continue;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), op), pending_.end());
    Activate(*op);
    // Only one scene change per frame; later requests wait for the next.
    break;
  }
}

}  // namespace gw
