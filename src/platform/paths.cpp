#include "platform/paths.h"

#include "platform/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace gw::paths {
namespace fs = std::filesystem;
namespace {

std::string dataDirOverride;

// The XDG rules: an unset, empty or relative variable is ignored.
fs::path XdgVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path{};
}

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) return entry->pw_dir;
  return fs::current_path();
}

fs::path Created(fs::path dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) log::Error("cannot create folder {}: {}", dir.string(), error.message());
  return dir;
}

fs::path AppDir(const char* xdgVariable, const fs::path& homeFallback) {
  if (!dataDirOverride.empty()) return Created(dataDirOverride);
  fs::path base = XdgVariable(xdgVariable);
  if (base.empty()) base = Home() / homeFallback;
  return Created(base / "groundwork");
}

}  // namespace

void SetDataDirOverride(const std::string& dir) { dataDirOverride = dir; }

fs::path DataDir() { return AppDir("XDG_DATA_HOME", ".local/share"); }

fs::path StateDir() { return AppDir("XDG_STATE_HOME", ".local/state"); }

fs::path PicturesDir() {
  if (!dataDirOverride.empty()) return Created(dataDirOverride);
  if (fs::path pictures = XdgVariable("XDG_PICTURES_DIR"); !pictures.empty()) return Created(pictures);
  std::error_code error;
  if (fs::path pictures = Home() / "Pictures"; fs::is_directory(pictures, error)) return pictures;
  return DataDir();
}

}  // namespace gw::paths
