#pragma once
// The object tags the game code looks for; the scene and prefab files set them.
namespace gw::tags {

inline constexpr const char* kPlayer = "Player";  // the machine driven now
inline constexpr const char* kUntagged = "Untagged";  // a machine set aside
inline constexpr const char* kDestructible = "Destructible";
inline constexpr const char* kSlider = "Slider";
inline constexpr const char* kBarriers = "Barriers";
inline constexpr const char* kCheckPoint = "CheckPoint";
inline constexpr const char* kFinish = "finish";
inline constexpr const char* kFinishNew = "FinishNew";
inline constexpr const char* kFinishCube = "FinishCube";
inline constexpr const char* kTerrain = "terrain";
inline constexpr const char* kDumperTrigger = "dumpertrigger";
inline constexpr const char* kToolSand = "toolsand";
inline constexpr const char* kCement = "cement";
inline constexpr const char* kWalkingMan = "walkingman";
inline constexpr const char* kFork = "fork";
inline constexpr const char* kDriver = "driver";
inline constexpr const char* kDestination = "destination";
inline constexpr const char* kBlackimage = "Blackimage";
inline constexpr const char* kWheelBL = "wheel_bL";
inline constexpr const char* kWorkerJoy = "workerjoy";

// Every tag above, for the check of the shipped data.
inline constexpr const char* kAll[] = {kPlayer,   kUntagged,   kDestructible, kSlider,     kBarriers,      kCheckPoint,
                                       kFinish,   kFinishNew,  kFinishCube,   kTerrain,    kDumperTrigger, kToolSand,
                                       kCement,   kWalkingMan, kFork,         kDriver,     kDestination,   kBlackimage,
                                       kWheelBL,  kWorkerJoy};

}  // namespace gw::tags
