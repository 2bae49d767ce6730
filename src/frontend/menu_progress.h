#pragma once
// The menu's reading of the stored progress. Stored values may come from a damaged or edited
// store, so every index read here is kept inside the 20 levels before it picks a slot.
#include <string>

namespace gw::menu {

inline constexpr int kLevels = 20;
inline constexpr int kRewardCash = 500;

// "ModeNo" as stored.
int Mode();
// The mode's unlock counter ("UnLockLevel" + mode), kept within 0..19.
int UnlockedIndex(int mode);
// Whether level index 0..19 of the mode was opened by a rewarded video.
bool VideoUnlocked(int levelIndex, int mode);
// A level index is open by progress, or by its own video flag (every flag counts, not only those
// up to the latest video unlock, so a later unlock never closes an earlier one).
bool LevelOpen(int levelIndex, int mode);
// The snow mode opens after the plain mode's level 6 is unlocked (level 5 won) or by a video.
bool SnowModeOpen();
// A link from data/settings/links.json by its entry name; "" when the entry is empty.
std::string Link(const std::string& entry);

}  // namespace gw::menu
