/*
 * Works out the folders the game writes to and the one its shipped files are read from. Writable
 * folders come from the override, else an XDG variable, else a place under the home folder. They
 * are resolved anew on each call, so the override has to be set before log::Init opens its file,
 * or the log stays in the earlier folder.
 */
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
  // An empty HOME counts as unset; the account's password entry comes next and the working folder
  // last.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) return entry->pw_dir;
  return fs::current_path();
}

fs::path Created(fs::path dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  // A failure is only logged and the path is still returned, so callers meet the error when they
  // use the folder.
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
  // Used as it stands, without the groundwork subfolder that AppDir appends.
  if (fs::path pictures = XdgVariable("XDG_PICTURES_DIR"); !pictures.empty()) return Created(pictures);
  std::error_code error;
  if (fs::path pictures = Home() / "Pictures"; fs::is_directory(pictures, error)) return pictures;
  return DataDir();
}

fs::path ShippedDataDir() {
  std::error_code error;
  if (const char* dir = std::getenv("GROUNDWORK_DATA_DIR"); dir != nullptr && *dir != '\0')
    return fs::absolute(dir, error);
  // On Linux this link names the running binary, so the result does not depend on the working
  // folder.
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    log::Error("cannot tell where the game is installed: {}", error.message());
    return "data";
  }
  fs::path here = exe.parent_path();
  // The first folder holding scenes/index.json wins. A binary in /usr/bin tries
  // /usr/share/groundwork first.
  const fs::path candidates[] = {here / ".." / "share" / "groundwork", here / "data", here / ".." / "data"};
  for (const fs::path& dir : candidates)
    if (fs::is_regular_file(dir / "scenes" / "index.json", error)) {
      log::Info("game files in {}", dir.lexically_normal().string());
      return dir.lexically_normal();
    }
  log::Error("the game's files are not beside {} (looked in ../share/groundwork, data and ../data)", exe.string());
  return candidates[0].lexically_normal();
}

}  // namespace gw::paths
