#include "platform/services/url_opener.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

extern char** environ;

namespace gw {

namespace {
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kStoreScheme = "market://";
constexpr std::string_view kStoreWeb = "https://play.google.com/store/apps/";

bool gLaunch = false;
std::vector<std::string>& Opened() {
  static std::vector<std::string> v;
  return v;
}
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

void UrlOpener::SetLaunching(bool launch) { gLaunch = launch; }
const std::vector<std::string>& UrlOpener::opened() { return Opened(); }

std::string UrlOpener::Resolve(const std::string& url) {
  bool printable = std::all_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; });
  if (!printable) return "";
  if (StartsWith(url, kHttps) && url.size() > kHttps.size()) return url;
  // The desktop has no store app: "market://details?id=x" is the page ".../store/apps/details?id=x".
  if (StartsWith(url, kStoreScheme) && url.size() > kStoreScheme.size())
    return std::string(kStoreWeb) + url.substr(kStoreScheme.size());
  return "";
}

void UrlOpener::Open(const std::string& url) {
  std::string target = Resolve(url);
  if (target.empty()) {
    spdlog::error("refusing to open '{}': only https and store links are opened", url);
    return;
  }
  Opened().push_back(target);
  spdlog::info("opening {}", target);
  if (!gLaunch) return;
  std::string prog = "xdg-open";
  std::vector<char*> argv = {prog.data(), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    spdlog::error("could not start xdg-open for {}", target);
    return;
  }
  // Some openers stay until the browser closes: reap it off the main thread so the game never
  // waits on it and no zombie is left.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace gw
