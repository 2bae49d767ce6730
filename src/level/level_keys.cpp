/*
 * Builds key strings by appending numbers in decimal: UnLockLevel(0) gives "UnLockLevel0".
 */
#include "level/level_keys.h"

namespace gw::keys {

std::string UnLockLevel(int mode) { return "UnLockLevel" + std::to_string(mode); }

std::string WatchVideoUnlock(int levelIndex, int mode) {
  return "WatchVideoUnlock" + std::to_string(levelIndex) + std::to_string(mode);
}

}  // namespace gw::keys
