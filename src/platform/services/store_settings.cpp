/*
 * Builds the store settings in layers: the struct's defaults, then what the JSON file sets, then
 * the run's override, then the page link from the "links" settings group. Installed does this
 * afresh on each call, so an override counts only for calls made after it was set. When Load
 * fails, the error is logged and the later layers go on top of the defaults.
 */
#include "platform/services/store_settings.h"

#include <spdlog/spdlog.h>

#include "platform/scene_loader.h"
#include "platform/settings.h"

namespace gw {

namespace {
std::string gUpdateOverride;
}

bool StoreSettings::ParseUpdate(const std::string& text, UpdateAnswer* out) {
  if (text == "none") *out = UpdateAnswer::None;
  else if (text == "available") *out = UpdateAnswer::Available;
  else if (text == "not-allowed") *out = UpdateAnswer::NotAllowed;
  else if (text == "in-progress") *out = UpdateAnswer::InProgress;
  else if (text == "failed") *out = UpdateAnswer::Failed;
  else return false;
  return true;
}

bool StoreSettings::Load(const std::filesystem::path& file, StoreSettings* out, std::string* error) {
  json doc;
  if (!SceneLoader::ReadJsonFile(file, &doc, error)) return false;
  try {
    // Works on a copy, so a bad entry halfway through leaves the caller's settings untouched. A
    // key missing from the file keeps the value that came in through out.
    StoreSettings s = *out;
    s.versionCode = doc.value("versionCode", s.versionCode);
    s.availableVersionCode = doc.value("availableVersionCode", s.availableVersionCode);
    s.reviewAvailable = doc.value("reviewAvailable", s.reviewAvailable);
    s.latency = doc.value("latency", s.latency);
    s.updateSeconds = doc.value("updateSeconds", s.updateSeconds);
    if (doc.contains("update") && !ParseUpdate(doc["update"].get<std::string>(), &s.update)) {
      *error = file.string() + ": update must be none, available, not-allowed, in-progress or failed";
      return false;
    }
    *out = s;
    return true;
  } catch (const json::exception& e) {
    *error = file.string() + ": " + e.what();
    return false;
  }
}

StoreSettings StoreSettings::Installed() {
  StoreSettings s;
  std::string error;
  if (!Load(SceneLoader::DataDir() / "settings" / "store.json", &s, &error)) spdlog::error("store settings: {}", error);
  // Comes after the file so that the override wins; ParseUpdate writes nothing for a word it does
  // not know, and the file's answer then stands.
  if (!gUpdateOverride.empty()) ParseUpdate(gUpdateOverride, &s.update);
  s.gameStorePage = Settings::Get("links", "gameStorePage");
  return s;
}

void StoreSettings::SetRunUpdateOverride(const std::string& text) { gUpdateOverride = text; }

}  // namespace gw
