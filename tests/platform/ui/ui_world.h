#pragma once
// A test world with the UI running on a 1280x720 screen, and a mouse to press things with.
#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/gfx/overlay.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_system.h"
#include "test_world.h"

namespace gw::test {

struct UiWorld : TestWorld {
  UiSystem* ui;
  int savedWidth = Screen::width, savedHeight = Screen::height;

  UiWorld() {
    Screen::width = 1280;
    Screen::height = 720;
    ui = engine.AddSubsystem(std::make_unique<UiSystem>());
    gfx::Overlay::Pending().clear();
    Toast::Hide();
  }
  ~UiWorld() {
    gfx::Overlay::Pending().clear();
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }

  void MouseDown(float x, float y) {
    Input::SetMousePosition({x, y});
    Input::SetMouseButton(0, true);
    Frames(1);
  }
  void MouseMove(float x, float y) {
    Input::SetMousePosition({x, y});
    Frames(1);
  }
  void MouseUp(float x, float y) {
    Input::SetMousePosition({x, y});
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  template <class T>
  T* Find(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Runs the painters and hands back what they submitted.
  std::vector<gfx::Quad2D> Paint() {
    gfx::Overlay::Pending().clear();
    gfx::Overlay::RunPainters();
    std::vector<gfx::Quad2D> quads = gfx::Overlay::Pending();
    gfx::Overlay::Pending().clear();
    return quads;
  }
};

}  // namespace gw::test
