#pragma once
// Runs the game binary as a player or CI would, capturing stdout and the exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace gw::test {

struct RunResult {
  int status = -1;
  std::string out;
};

inline RunResult RunGame(const std::string& args) {
  std::string cmd = std::string(GW_BINARY) + " " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The JSON lines of a run's output (dumps, errors, reports), in order.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] == '{') lines.push_back(nlohmann::json::parse(l));
  return lines;
}

// An empty folder for one run's data, removed with what the run wrote when the test process ends.
inline std::filesystem::path FreshDir(const std::string& name) {
  struct MadeDirs {
    std::vector<std::filesystem::path> paths;
    ~MadeDirs() {
      std::error_code ignored;
      for (const auto& p : paths) std::filesystem::remove_all(p, ignored);
    }
  };
  static MadeDirs made;
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.paths.push_back(dir);
  return dir;
}

// Runs samples/<name>.json headless with samples/<name>.script, on a fresh data folder.
inline RunResult RunSample(const std::string& name) {
  std::string samples = std::string(GW_SOURCE_DIR) + "/samples/";
  return RunGame("--headless --scene " + samples + name + ".json --script " + samples + name + ".script --data-dir " +
                 FreshDir("gw_sample_" + name).string());
}

}  // namespace gw::test
