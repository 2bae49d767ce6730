#pragma once
// The real menu scene (data/scenes/mainmenu.json) on a fresh save store, with the UI and the
// silent audio backend, driven the way a player drives it: clicks on its buttons by path,
// virtual buttons for the keyboard and the pad.
#include <gtest/gtest.h>

#include <string>

#include "frontend/main_menu_mangere.h"
#include "common/level_keys.h"
#include "platform/audio/audio_subsystem.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_service.h"
#include "platform/temp_dir.h"
#include "platform/ui/ui_system.h"
#include "test_world.h"

namespace gw::test {

class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Open(dir.path() / "prefs.sqlite");
    Input::Reset();
    w.engine.AddSubsystem(std::make_unique<UiSystem>());
    w.engine.AddSubsystem(AudioSubsystem::Silent());
    std::string error;
    ASSERT_TRUE(w.engine.scenes().LoadBuildList(SceneLoader::DataDir() / "scenes" / "index.json", &error)) << error;
  }
  void TearDown() override {
    w.engine.DestroyAll();
    Prefs::Close();
  }

  // Opens the menu and lets its splash overlay lift.
  MainMenuMangere& Open() {
    std::string error;
    EXPECT_TRUE(w.engine.scenes().LoadScene("Mainmenu", &error)) << error;
    w.Seconds(1.5);
    EXPECT_NE(MainMenuMangere::instance, nullptr);
    return *MainMenuMangere::instance;
  }
  static GameObject* At(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  static bool Shown(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
  // A tap on a button; "" when it was pressed, else why not.
  std::string Tap(const std::string& path) {
    std::string why = UiSystem::Click(path);
    w.Frames(1);
    return why;
  }
  // A key or pad button (a virtual button) pressed and let go.
  void Press(const std::string& button) {
    Input::SetButton(button, true);
    w.Frames(1);
    Input::SetButton(button, false);
    w.Frames(1);
  }
  // The short loading overlay a mode choice puts over the grid fills its bar and goes.
  void LoadingOverlayCloses() {
    EXPECT_TRUE(Shown("/Services/AdPanels/LoadingPanelOpen"));
    w.Seconds(1.3);
    EXPECT_FALSE(Shown("/Services/AdPanels/LoadingPanelOpen"));
  }
  static std::string Slot(int level) {
    return "/Canvas/LevelPanel/Pages/Page" + std::to_string((level - 1) / 10 + 1) + "/Level" + std::to_string(level);
  }
  // Main menu → Play → plain or snow site: the level grid of that mode.
  void ToGrid(int mode = 0) {
    ASSERT_EQ("", Tap("/Canvas/MainMenu/Play"));
    ASSERT_EQ("", Tap(mode == 0 ? "/Canvas/ModePanel/Plain" : "/Canvas/ModePanel/Snow"));
    ASSERT_TRUE(Shown("/Canvas/LevelPanel"));
    LoadingOverlayCloses();
  }

  TempDir dir;
  TestWorld w;
};

}  // namespace gw::test
