#pragma once
#include <optional>
#include <string>

namespace gw {

struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<int> frames;
  std::string scene;
  std::optional<int> level;
  std::optional<int> mode;
  std::string dataDir;
  bool printPrefs = false;
  std::string script;
  std::string screenshot;
  bool autopilot = false;
  bool noFrameLimit = false;
  std::string ads;     // "fill", "empty" or "flaky": overrides every ad unit's answer
  std::string update;  // what the store's update check answers: "none", "available", ...
};

// Parses the command line. Returns an exit status to stop with (0 after --help, 2 for a refused
// option, with the message printed), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions* out);

}  // namespace gw
