/*
 * Answers questions about progress straight from the store and keeps no copy, so a new unlock
 * counts from the next call on.
 */
#include "frontend/menu_progress.h"

#include <algorithm>

#include "common/level_keys.h"
#include "platform/prefs.h"
#include "platform/settings.h"

namespace gw::menu {

int Mode() { return keys::CurrentMode(); }

// A stored 37 reads as 19 and -3 reads as 0, so the first level is open in any mode.
int UnlockedIndex(int mode) { return std::clamp(Prefs::GetInt(keys::UnLockLevel(mode)), 0, kLevels - 1); }

bool VideoUnlocked(int levelIndex, int mode) { return Prefs::GetInt(keys::WatchVideoUnlock(levelIndex, mode)) == 1; }

bool LevelOpen(int levelIndex, int mode) {
  if (levelIndex < 0 || levelIndex >= kLevels) return false;
  return levelIndex <= UnlockedIndex(mode) || VideoUnlocked(levelIndex, mode);
}

bool SnowModeOpen() { return Prefs::GetInt(keys::UnLockLevel(0)) > 4 || Prefs::GetInt(keys::kModeUnlockVideo) == 1; }

std::string Link(const std::string& entry) { return Settings::Get("links", entry); }

}  // namespace gw::menu
