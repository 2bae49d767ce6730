/*
 * Builds the per-mode and per-level key names and reads or changes the stored values behind them.
 */
#include "common/level_keys.h"

#include <algorithm>
#include <limits>

#include "platform/prefs.h"

namespace gw::keys {

std::string UnLockLevel(int mode) { return "UnLockLevel" + std::to_string(mode); }

std::string WatchVideoUnlock(int levelIndex, int mode) {
  return "WatchVideoUnlock" + std::to_string(levelIndex) + std::to_string(mode);
}

int CurrentLevel() { return Prefs::GetInt(kPlayLevelNumber); }
int CurrentMode() { return Prefs::GetInt(kModeNo); }

void AddGameCash(int amount) {
  // Added in 64 bits so the sum cannot overflow before the clamp: 100 plus -250 stores 0.
  long long sum = static_cast<long long>(Prefs::GetInt(kGameCash)) + amount;
  Prefs::SetInt(kGameCash, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

}  // namespace gw::keys
