/*
 * Turns prefab names into files, finds the names inside a parsed document, and has worker threads
 * parse those files ahead of need. A file enters through Want, passes through the queue to a
 * worker, and its result waits in files_ until Take hands it over. Reading and parsing run with
 * the mutex released, while the queue, the table and the stop flag are used under it.
 */
#include "platform/prefab_read_ahead.h"

#include <algorithm>
#include <utility>

#include "platform/scene_loader.h"

namespace gw {

std::filesystem::path LocatePrefab(const std::string& name) {
  std::filesystem::path file = SceneLoader::DataDir() / "prefabs" / (name + ".json");
  std::filesystem::path level = SceneLoader::DataDir() / "levels" / (name + ".json");
  // A name too long for a file must end in "cannot read", not in an exception.
  std::error_code ec;
  // With the file in neither folder, the prefabs/ path comes back for the read to fail on.
  return std::filesystem::exists(file, ec) || !std::filesystem::exists(level, ec) ? file : level;
}

void FindPrefabs(const json& j, std::vector<const json*>& conditions, std::vector<std::string>& wanted,
                 std::vector<ConditionalPrefab>& conditional) {
  auto found = [&](std::string name) {
    if (conditions.empty()) wanted.push_back(std::move(name));
    else conditional.push_back({std::move(name), conditions});
  };
  if (j.is_array()) {
    for (const json& v : j.get_ref<const json::array_t&>()) FindPrefabs(v, conditions, wanted, conditional);
  } else if (j.is_object()) {
    const auto& members = j.get_ref<const json::object_t&>();
    auto when = members.find("onlyWhen");
    // Holds for everything below this object until popped: in {"onlyWhen": A, "prefab": "door",
    // "items": ["prefab:lamp"]}, door and lamp both go to `conditional` with A. The pointers lead
    // into the document, which must outlive them; moving it keeps them valid.
    if (when != members.end()) conditions.push_back(&when->second);
    if (auto prefab = members.find("prefab"); prefab != members.end() && prefab->second.is_string())
      found(prefab->second.get<std::string>());
    for (const auto& [key, value] : members) FindPrefabs(value, conditions, wanted, conditional);
    if (when != members.end()) conditions.pop_back();
  } else if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    if (text.rfind("prefab:", 0) == 0) found(text.substr(7));
  }
}

PrefabRead ReadPrefabFile(const std::filesystem::path& file) {
  PrefabRead r;
  std::error_code ec;
  r.written = std::filesystem::last_write_time(file, ec);
  r.size = std::filesystem::file_size(file, ec);
  r.unknownState = static_cast<bool>(ec);
  r.ok = SceneLoader::ReadJsonFile(file, &r.doc, &r.error);
  return r;
}

ReadAhead::ReadAhead(unsigned workers) {
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker about to sleep cannot miss the notice.
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& t : threads_) t.join();
}

void ReadAhead::Want(const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    // The entry stays after Take, so a file named again later is not queued twice.
    if (!files_.try_emplace(file).second) return;
    queue_.push_back(file);
  }
  queued_.notify_one();
}

std::optional<PrefabRead> ReadAhead::Take(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  auto it = files_.find(file);
  if (it == files_.end() || it->second.taken) return std::nullopt;
  it->second.taken = true;
  if (auto waiting = std::find(queue_.begin(), queue_.end(), file); waiting != queue_.end()) {
    queue_.erase(waiting);
    // Read calls Want, which locks this mutex again and would deadlock if it were still held.
    lock.unlock();
    return Read(file);
  }
  // A worker has the file. The iterator survives the wait because map insertions leave it valid
  // and entries are not erased.
  parsed_.wait(lock, [&] { return it->second.read.has_value(); });
  return std::exchange(it->second.read, std::nullopt);
}

PrefabRead ReadAhead::Read(const std::filesystem::path& file) {
  PrefabRead read = ReadPrefabFile(file);
  if (!read.ok) return read;
  std::vector<const json*> conditions;
  std::vector<std::string> wanted;
  FindPrefabs(read.doc, conditions, wanted, read.conditional);
  for (const std::string& name : wanted) Want(LocatePrefab(name));
  return read;
}

void ReadAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::filesystem::path file = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    PrefabRead read = Read(file);
    lock.lock();
    files_[file].read = std::move(read);
    parsed_.notify_all();
  }
}

}  // namespace gw
