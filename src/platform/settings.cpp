/*
 * Looks up configuration texts by group and key, reading a group's file the first time it is asked
 * for and answering from memory after that.
 */
#include "platform/settings.h"

#include <spdlog/spdlog.h>

#include "platform/scene_loader.h"

namespace gw {

std::map<std::string, std::string> Settings::ReadGroup(const std::filesystem::path& file, std::string* error) {
  json doc;
  if (!SceneLoader::ReadJsonFile(file, &doc, error)) return {};
  if (!doc.is_object()) {
    *error = file.string() + ": expected an object of texts";
    return {};
  }
  std::map<std::string, std::string> texts;
  // One entry that is not a text rejects the whole file, including the entries already read.
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      *error = file.string() + ": " + key + ": expected a text, got " + value.dump();
      return {};
    }
    texts.emplace(key, value.get<std::string>());
  }
  return texts;
}

std::string Settings::Get(const std::string& group, const std::string& key) {
  static std::map<std::string, std::map<std::string, std::string>> cache;
  auto it = cache.find(group);
  if (it == cache.end()) {
    std::string error;
    auto texts = ReadGroup(SceneLoader::DataDir() / "settings" / (group + ".json"), &error);
    if (!error.empty()) spdlog::error("settings: {}", error);
    // A group that failed to load is cached as empty, so its file is not tried again and later
    // lookups log only the missing key.
    it = cache.emplace(group, std::move(texts)).first;
  }
  auto text = it->second.find(key);
  if (text == it->second.end()) {
    spdlog::error("settings: no text '{}' in {}.json", key, group);
    return "";
  }
  return text->second;
}

}  // namespace gw
