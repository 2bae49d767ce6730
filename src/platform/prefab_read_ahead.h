#pragma once
// Reading the prefab files of a scene ahead of its builder, on worker threads.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/reflection.h"

namespace gw {

// The file of a prefab name: machines and props live in prefabs/, the content of each level in
// levels/.
std::filesystem::path LocatePrefab(const std::string& name);

// A prefab named in a document below one or more "onlyWhen" entries: wanted while they all hold.
struct ConditionalPrefab {
  std::string name;
  std::vector<const json*> conditions;
};

// The prefabs a document names ("prefab": name, "prefab:name"). Those below an "onlyWhen" go to
// `conditional`, the others to `wanted`.
void FindPrefabs(const json& j, std::vector<const json*>& conditions, std::vector<std::string>& wanted,
                 std::vector<ConditionalPrefab>& conditional);

// A prefab file as read: its document, or why it could not be, and the file's state before.
struct PrefabRead {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  bool unknownState = false;  // the file's time or size could not be read
  json doc;
  bool ok = false;
  std::string error;
  std::vector<ConditionalPrefab> conditional;  // prefabs it names that depend on saved keys
};

PrefabRead ReadPrefabFile(const std::filesystem::path& file);

// While a scene is built, the prefab files it will take are read and parsed on a few worker
// threads: parsing is a third of a build, and a scene takes dozens of files. A worker that has
// parsed a file asks for the files that one names at once, but for those below an "onlyWhen":
// the saved keys are read on the builder's thread, which asks for them when it takes the file.
// The builder waits only for a file still being parsed; one not started yet it reads itself.
class ReadAhead {
 public:
  explicit ReadAhead(unsigned workers);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Each file is read at most once in a build.
  void Want(const std::filesystem::path& file);
  // The read of a file asked for and not taken before; nothing for any other.
  std::optional<PrefabRead> Take(const std::filesystem::path& file);

 private:
  // Reads a file and asks for the files it names outright.
  PrefabRead Read(const std::filesystem::path& file);
  void Work();

  std::mutex mutex_;
  std::condition_variable queued_, parsed_;
  std::deque<std::filesystem::path> queue_;
  struct File {
    std::optional<PrefabRead> read;  // empty until read, and once taken
    bool taken = false;
  };
  std::map<std::filesystem::path, File> files_;  // asked for in this build
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace gw
