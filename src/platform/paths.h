#pragma once
// The user's folders for the save store, the log and screenshots, and the game's own files.

#include <filesystem>
#include <string>

namespace gw::paths {

// From --data-dir: when set, data, state and pictures all live in that one folder.
// An empty string clears it.
void SetDataDirOverride(const std::string& dir);

// Each is created if missing.
std::filesystem::path DataDir();      // $XDG_DATA_HOME/groundwork, else ~/.local/share/groundwork
std::filesystem::path StateDir();     // $XDG_STATE_HOME/groundwork, else ~/.local/state/groundwork
std::filesystem::path PicturesDir();  // $XDG_PICTURES_DIR, else ~/Pictures if it exists, else DataDir()

// The game's own files (scenes, prefabs, settings): $GROUNDWORK_DATA_DIR when set, else found
// from the binary's own place: ../share/groundwork (installed), else data or ../data beside it
// (the build tree links the source folder there).
std::filesystem::path ShippedDataDir();

}  // namespace gw::paths
