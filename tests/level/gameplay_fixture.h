/*
 * Loads one JSON scene and lets a test enter a level, win it and look at the result. SetUp opens
 * the save store and adds the audio subsystem; Play then saves the level choice, loads the scene
 * and returns the live controller. Win and the lookup helpers work on that scene, so they come
 * after Play. DestroyAll invalidates the reference Play returned, and a test must call Play again
 * to get a new one.
 */
#pragma once
// A small play scene: the gameplay controller with its panels, texts, sounds and light rig,
// on a fresh save store and the silent audio backend.
#include <gtest/gtest.h>

#include "level/gameplay_controller.h"
#include "level/gp_sounds_managing.h"
#include "common/level_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_subsystem.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"
#include "test_world.h"

namespace gw::test {

// Objects are wired by absolute path, so renaming one means changing each path that names it, in
// the tests too. The tool panels and pop-ups start inactive, so a panel found active was switched
// on by the code under test.
inline const char* kGameplayScene = R"({"objects": [
  {"name": "Sounds", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "GPSoundsManaging", "generalSource": "/Sounds", "clickClip": "click", "notificationClip": "notification",
     "typingClip": "typing", "winClip": "win", "failClip": "fail", "countingClip": "counting", "checkPointClip": "checkpoint"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_play", "loop": true, "playOnAwake": false}]},
  {"name": "HUD", "children": [
    {"name": "ButtonControl", "active": false}, {"name": "ExxcavatorAllTools", "active": false},
    {"name": "BulldozerTool", "active": false}, {"name": "OtherForkLifterTool", "active": false},
    {"name": "PausePanel", "active": false}, {"name": "RateUsPanel", "active": false},
    {"name": "FailCompletePanel", "active": false, "children": [
      {"name": "Bg", "components": [{"type": "Image"}]},
      {"name": "Restart", "position": [-200, 0, 0]}, {"name": "Next", "position": [200, 0, 0]}, {"name": "Rewarded"},
      {"name": "Time", "components": [{"type": "Text"}]}, {"name": "Cash", "components": [{"type": "Text"}]},
      {"name": "Reward", "components": [{"type": "Text"}]}]},
    {"name": "FinalPanel", "active": false},
    {"name": "Notify", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Level", "components": [{"type": "Text"}]}]},
  {"name": "Lights", "children": [{"name": "Plain"}, {"name": "Snow"}]},
  {"name": "PlainEnv"}, {"name": "SnowEnv"}, {"name": "Snowfall"},
  {"name": "GameController", "components": [{"type": "GameMangere",
    "ButtonControl": "/HUD/ButtonControl", "ExxcavatorAllTools": "/HUD/ExxcavatorAllTools",
    "BulldozerTool": "/HUD/BulldozerTool", "OtherForkLifterTool": "/HUD/OtherForkLifterTool",
    "PausePanel": "/HUD/PausePanel", "RateUsPanel": "/HUD/RateUsPanel", "FailCompletePanel": "/HUD/FailCompletePanel",
    "BgPanel": "/HUD/FailCompletePanel/Bg", "restartButton": "/HUD/FailCompletePanel/Restart",
    "NextButton": "/HUD/FailCompletePanel/Next", "rewardedBtn": "/HUD/FailCompletePanel/Rewarded",
    "TotalTime": "/HUD/FailCompletePanel/Time", "TotalCash": "/HUD/FailCompletePanel/Cash",
    "Reward": "/HUD/FailCompletePanel/Reward", "finishLevelPanel": "/HUD/FinalPanel",
    "notifyImg": "/HUD/Notify", "notifyTxt": "/HUD/Notify/Text", "LevelNumbe": "/HUD/Level",
    "GamePlaySoung": "/Music", "directionalLight": "/Lights",
    "simpleModeEnv": "/PlainEnv", "snowModeEnv": "/SnowEnv", "snowParticles": "/Snowfall",
    "CompletePanel": "rounded", "TimeUpPanel": "close"}]}]})";

class GameplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any Play, which writes to the store. Each test has its own fixture object
    // and so its own database file.
    Prefs::Open(dir_.path() / "prefs.sqlite");
    audio_ = w.engine.AddSubsystem(AudioSubsystem::Silent());
  }
  // Runs before the members are destroyed, so the database is closed while its directory still
  // exists.
  void TearDown() override { Prefs::Close(); }

  // Enters a level the way the menu does.
  GameMangere& Play(int level, int mode = 0) {
    // The value 2 keeps the level on the ordinary win path; a test of the video unlock writes its
    // 0 after this call. All three values are saved before the load, because the controller picks
    // its panels, light and level from them.
    Prefs::SetInt(keys::kOneTimeVideo, 2);
    Prefs::SetInt(keys::kPlayLevelNumber, level);
    Prefs::SetInt(keys::kModeNo, mode);
    std::string error = w.Load(kGameplayScene);
    EXPECT_EQ("", error);
    // One frame lets the start steps run, so callers see the level already set up.
    w.Frames(1);
    return *GameMangere::instance;
  }
  // Inactive objects are found as well, which the checks for a hidden panel depend on.
  GameObject* Obj(const std::string& path) { return GameObject::Find(path); }
  // Nothing is checked for null, so the path must name an existing object that has a Text.
  std::string TextAt(const std::string& path) { return Obj(path)->GetComponent<Text>()->text; }
  // Plays of a clip on the shared source.
  int Plays(const std::string& clip) {
    int n = 0;
    // Covers the whole log of the test and counts starts only, not stops; a test with several
    // levels compares counts before and after.
    for (auto& r : audio_->log())
      if (r.sourcePath == "/Sounds" && r.clipName == clip && r.event == AudioSubsystem::Event::Play) ++n;
    return n;
  }
  // Wins the current level: its task done, then the 5 s victory pause.
  void Win(GameMangere& gm) {
    // The task has to be marked done before LevelComplete is called. The wait then runs a little
    // past the 5 s, so the outcome is already applied when this returns.
    gm.TaskComplete = true;
    gm.LevelComplete();
    w.Seconds(5.1);
  }

  // Declared first and therefore destroyed last, so the directory outlives the world.
  TempDir dir_;
  TestWorld w;
  AudioSubsystem* audio_ = nullptr;
};

}  // namespace gw::test
