#pragma once
// The store services' stand-in settings (data/settings/store.json): the installed version, how
// the review service answers, and what the update service reports. `--update` overrides the
// update answer for a run.
#include <filesystem>
#include <string>

namespace gw {

enum class UpdateAnswer { None, Available, NotAllowed, InProgress, Failed };

struct StoreSettings {
  int versionCode = 1;
  int availableVersionCode = 1;
  bool reviewAvailable = true;
  UpdateAnswer update = UpdateAnswer::None;
  double latency = 0.5;         // seconds of real time before the store answers
  double updateSeconds = 3.0;   // how long the immediate update takes
  std::string gameStorePage;    // where "Rate" takes the player

  static bool Load(const std::filesystem::path& file, StoreSettings* out, std::string* error);
  // data/settings/store.json with the run's override.
  static StoreSettings Installed();
  // "none", "available", "not-allowed", "in-progress", "failed"; false for anything else.
  static bool ParseUpdate(const std::string& text, UpdateAnswer* out);
  static void SetRunUpdateOverride(const std::string& text);
};

}  // namespace gw
