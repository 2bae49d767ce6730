#pragma once
// Runs the UI: turns mouse and touch input into presses, drags and releases of the UI's pointer
// targets, and paints every canvas (then the toast) through the overlay. Layout and pointer
// handling need no renderer, so the UI works headless.
//
// The mouse is read from Input (so tests and scripts drive it by setting the mouse state);
// fingers come as SDL touch events: window.AddEventListener([ui](auto& e) { ui->HandleEvent(e); }).
// Pointers are handled at the drawing step, after the frame's updates have seen the input.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ref.h"

union SDL_Event;

namespace gw {

class UiSystem : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void HandleEvent(const SDL_Event& e);
  void Render() override;

  // Submits every canvas's quads and the toast's; the overlay calls it while the renderer paints.
  void Paint();

  // Presses and releases the button at an object path as a tap would (onPress, onRelease,
  // onClick). Returns why not when the path is not an active, interactable button; "" when done.
  static std::string Click(const std::string& objectPath);
  // Whether a press at this screen point would land on a control (a button, a joystick, a
  // slider) rather than on the view behind the UI.
  static bool ControlAt(const Vector2& screenPoint);

 private:
  enum class Phase { Down, Drag, Up };
  struct TouchEvent {
    Phase phase;
    int64_t finger;
    Vector2 position;
  };
  struct Pointer {
    int64_t id;
    Ref<Behaviour> target;
  };

  void Handle(Phase phase, int64_t id, const Vector2& p);
  void UpdateHover(const Vector2& mouse);

  std::vector<TouchEvent> touches_;
  std::vector<Pointer> pointers_;
  Ref<Behaviour> hovered_;
  Vector2 lastMouse_{-1, -1};
  int painter_ = 0;
};

// The script runner's hook for `click /Canvas/Panel/Button`: false with the reason in `error`.
bool UiClick(const std::string& path, std::string* error);

}  // namespace gw
