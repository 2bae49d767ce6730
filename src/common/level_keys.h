#pragma once
// Names of the persistent keys, built the way the saved data spells them, and the one way to read
// the level and mode being played.
#include <string>

namespace gw::keys {

inline constexpr const char* kPlayLevelNumber = "PlayLevelNumber";
inline constexpr const char* kModeNo = "ModeNo";
inline constexpr const char* kFromWatchVideo = "FromWatchVideo";
inline constexpr const char* kOneTimeVideo = "OneTimeVideo";
inline constexpr const char* kModeUnlockVideo = "ModeUnlockVideo";
inline constexpr const char* kGameCash = "GameCash";
inline constexpr const char* kSoundOnOff = "SoundOnOff";
inline constexpr const char* kMusicOnOff = "MusicOnOff";
inline constexpr const char* kRateme = "Rateme";
inline constexpr const char* kAdConsent = "AdConsent";                   // 0 not asked, 1 personalised, 2 not
inline constexpr const char* kReviewAskedVersion = "ReviewAskedVersion";  // the version the review was asked in

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 20;

// "UnLockLevel0" / "UnLockLevel1"
std::string UnLockLevel(int mode);
// "WatchVideoUnlock" + level index + mode, e.g. index 7 in mode 1 is "WatchVideoUnlock71".
std::string WatchVideoUnlock(int levelIndex, int mode);

// "PlayLevelNumber" and "ModeNo" as stored now (0 when never written).
int CurrentLevel();
int CurrentMode();
// Adds to "GameCash", held between 0 and the largest stored value instead of wrapping round.
void AddGameCash(int amount);

}  // namespace gw::keys
