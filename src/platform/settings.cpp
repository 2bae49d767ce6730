#include "platform/settings.h"

#include <map>
#include <spdlog/spdlog.h>

#include "platform/scene_loader.h"

namespace gw {

std::string Settings::Get(const std::string& group, const std::string& key) {
  static std::map<std::string, json> cache;
  auto it = cache.find(group);
  if (it == cache.end()) {
    json doc;
    std::string error;
    if (!SceneLoader::ReadJsonFile(SceneLoader::DataDir() / "settings" / (group + ".json"), &doc, &error)) {
      spdlog::error("settings: {}", error);
      doc = json::object();
    }
    it = cache.emplace(group, std::move(doc)).first;
  }
  if (!it->second.is_object() || !it->second.contains(key) || !it->second[key].is_string()) {
    spdlog::error("settings: no text '{}' in {}.json", key, group);
    return "";
  }
  return it->second[key].get<std::string>();
}

}  // namespace gw
