#include "platform/services/url_opener.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

extern char** environ;

namespace gw {

namespace {
bool gLaunch = false;
std::vector<std::string>& Opened() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

void UrlOpener::SetLaunching(bool launch) { gLaunch = launch; }
const std::vector<std::string>& UrlOpener::opened() { return Opened(); }

void UrlOpener::Open(const std::string& url) {
  // Only web links: a setting must not be able to start a program or open a local file.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    spdlog::error("refusing to open '{}': not a web link", url);
    return;
  }
  Opened().push_back(url);
  spdlog::info("opening {}", url);
  if (!gLaunch) return;
  std::string prog = "xdg-open";
  std::vector<char*> argv = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    spdlog::error("could not start xdg-open for {}", url);
    return;
  }
  // xdg-open hands over to the browser and exits at once; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace gw
