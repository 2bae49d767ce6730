#pragma once
// Keyboard, mouse and game controllers of the desktop, mapped by the controls file onto the
// virtual buttons and axes that the on-screen controls also drive.
//
// Every key goes to Input by its lower-case name. A virtual button is held while any of its
// inputs is; an axis is its positive keys minus its negative keys plus its controller axes,
// clamped to -1..1. They are written only when they change, so an on-screen control holding
// the same button or axis is not overwritten every frame. Mouse motion and the wheel are
// per-frame amounts on "Mouse X", "Mouse Y" and "Mouse ScrollWheel".
//
// The window hands its events over: window.AddEventListener([in](auto& e) { in->HandleEvent(e); }).
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/input/controls_map.h"
#include "platform/math.h"

namespace gw {

class DesktopInput : public Subsystem {
 public:
  // Starts SDL's game controller support: controllers plugged in now or later are opened.
  explicit DesktopInput(ControlsMap controls);
  ~DesktopInput() override;
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  void HandleEvent(const SDL_Event& e);
  void EndFrame() override;

  const ControlsMap& controls() const { return controls_; }

 private:
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };

  void Key(const SDL_KeyboardEvent& e, bool down);
  void ReleaseAllKeys();
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  bool Active(const InputSource& s) const;
  float Analog(const InputSource& s) const;
  // Recomputes every mapped button and axis and writes those that changed.
  void Refresh();

  ControlsMap controls_;
  bool controllerSupport_ = false;
  std::set<std::string> keysHeld_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<std::string, bool> buttonsWritten_;
  std::map<std::string, float> axesWritten_;
  Vector2 mouseMotion_{0, 0};
  float wheel_ = 0;
};

}  // namespace gw
