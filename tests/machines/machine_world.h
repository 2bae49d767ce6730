#pragma once
// A world for the machine tools: one physics step per frame (0.02 s), a fresh save store with the
// level written as the menu would, and helpers to build parts in code.
#include <gtest/gtest.h>

#include <string>

#include "common/level_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"

namespace gw::test {

inline constexpr float kStep = 0.02f;

class MachineWorld : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Open(dir.path() / "prefs.sqlite"); }
  void TearDown() override {
    engine.DestroyAll();
    Input::Reset();
    Prefs::Close();
  }

  void SetLevel(int level) { Prefs::SetInt(keys::kPlayLevelNumber, level); }
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* go = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(active);
    return go;
  }
  void Steps(int n) { engine.StepFrames(n); }
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

  TempDir dir;
  Engine engine{EngineOptions{true, kStep, 8}};
};

}  // namespace gw::test
