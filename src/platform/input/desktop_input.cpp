/*
 * Turns SDL events into the Input state the game reads. Keyboard and controller input first
 * updates keysHeld_ and pads_, then Refresh works out every mapped button and axis from that
 * stored state and passes on only values that differ from its own last write. Mouse motion and
 * wheel steps skip the mapping: they add up until EndFrame zeroes them, so EndFrame has to come
 * after the game has read the frame's axes.
 */
#include "platform/input/desktop_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace gw {

namespace {
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// SDL numbers the middle button 2 and the right one 3, so the order is swapped here. Other buttons
// give -1, and HandleEvent then ignores the event, position included.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// At a dpiScale of 2, the window position (100, 50) becomes (200, 100).
Vector2 WindowToPixels(int x, int y) { return Vector2(x, y) * Screen::dpiScale; }
}  // namespace

DesktopInput::DesktopInput(ControlsMap controls) : controls_(std::move(controls)) {
  // The result is kept so that the destructor quits the subsystem only if it was started here.
  controllerSupport_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSupport_) log::Warn("game controllers unavailable: {}", SDL_GetError());
}

DesktopInput::~DesktopInput() {
  // Handles have to be closed while the controller subsystem is still running, so this precedes
  // the quit.
  for (auto& [id, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  if (controllerSupport_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has focus never report their release here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers reach the UI as touches
      Input::SetMousePosition(WindowToPixels(e.motion.x, e.motion.y));
      // Several motion events can arrive in one frame, so the axis gets the running total: 3 and
      // then 4 pixels at a lookSpeed of 0.05 write 0.15, then 0.35.
      mouseMotion_ += Vector2(e.motion.xrel, e.motion.yrel);
      Input::SetAxis("Mouse X", mouseMotion_.x * controls_.lookSpeed);
      // SDL's y grows downwards; the minus makes an upward move positive.
      Input::SetAxis("Mouse Y", -mouseMotion_.y * controls_.lookSpeed);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (int b = MouseButtonIndex(e.button.button); b >= 0) {
        Input::SetMousePosition(WindowToPixels(e.button.x, e.button.y));
        Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      Input::SetAxis("Mouse ScrollWheel", wheel_ * controls_.scrollSpeed);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and needs
        // the clamp.
        pads_[e.caxis.which].axes[e.caxis.axis] = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        Refresh();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        pads_[e.cbutton.which].buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        Refresh();
      }
      break;
    default:
      break;
  }
}

void DesktopInput::EndFrame() {
  // Zeroes are written only after motion, so an idle mouse leaves these axes alone.
  if (mouseMotion_ != Vector2(0, 0)) {
    mouseMotion_ = {0, 0};
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
  }
  if (wheel_ != 0) {
    wheel_ = 0;
    Input::SetAxis("Mouse ScrollWheel", 0);
  }
}

void DesktopInput::Key(const SDL_KeyboardEvent& e, bool down) {
  if (e.repeat) return;
  std::string name = KeyName(e.keysym.sym);
  if (name.empty()) return;
  if (down) keysHeld_.insert(name);
  else keysHeld_.erase(name);
  Input::SetKey(name, down);
  Refresh();
}

void DesktopInput::ReleaseAllKeys() {
  for (const std::string& k : keysHeld_) Input::SetKey(k, false);
  keysHeld_.clear();
  Refresh();
}

void DesktopInput::PadAdded(int deviceIndex) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    log::Warn("game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The added event carries a device index, but later events name the controller by its instance
  // id, which is therefore the map's key.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  Pad& pad = pads_[id];
  if (pad.handle) {  // announced twice (present at start-up); keep the first handle
    // SDL counts repeated opens of a controller, so this drops only the extra reference and the
    // first handle stays valid.
    SDL_GameControllerClose(gc);
    return;
  }
  pad.handle = gc;
  log::Info("game controller connected: {}", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "unnamed");
}

void DesktopInput::PadRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  pads_.erase(it);
  log::Info("game controller disconnected");
  // With the pad's entry gone, this releases whatever it alone was holding.
  Refresh();
}

bool DesktopInput::Active(const InputSource& s) const {
  switch (s.kind) {
    case InputSource::Kind::Key:
      return keysHeld_.count(s.key) > 0;
    case InputSource::Kind::PadButton:
      return std::any_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.second.buttons[s.code]; });
    case InputSource::Kind::PadAxis:
      // Only the positive direction counts: a stick at -1 is not pressed.
      return std::any_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.second.axes[s.code] > 0.5f; });
  }
  return false;
}

// The controller axis farthest from centre, past the dead zone and rescaled so it still spans 0..1.
float DesktopInput::Analog(const InputSource& s) const {
  float best = 0;
  for (auto& [id, pad] : pads_) {
    float v = pad.axes[s.code];
    if (std::abs(v) > std::abs(best)) best = v;
  }
  float dz = controls_.deadZone;
  if (std::abs(best) <= dz) return 0;
  // With a dead zone of 0.2, a reading of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5. A dead
  // zone of 1 never reaches this division, since readings stay within -1..1.
  float v = std::copysign((std::abs(best) - dz) / (1 - dz), best);
  return s.reversed ? -v : v;
}

void DesktopInput::Refresh() {
  auto any = [this](const std::vector<InputSource>& list) {
    return std::any_of(list.begin(), list.end(), [this](const InputSource& s) { return Active(s); });
  };
  for (auto& [name, sources] : controls_.buttons) {
    bool held = any(sources);
    // A first entry starts as not held, so a button at rest causes no write.
    auto it = buttonsWritten_.try_emplace(name, false).first;
    if (it->second != held) {
      it->second = held;
      Input::SetButton(name, held);
    }
  }
  for (auto& [name, m] : controls_.axes) {
    float v = (any(m.positive) ? 1.0f : 0.0f) - (any(m.negative) ? 1.0f : 0.0f);
    // Keys and sticks add up: a positive key with a stick value of -0.4 leaves 0.6.
    for (const InputSource& s : m.pad) v += Analog(s);
    v = std::clamp(v, -1.0f, 1.0f);
    auto it = axesWritten_.try_emplace(name, 0.0f).first;
    if (it->second != v) {
      it->second = v;
      Input::SetAxis(name, v);
    }
  }
}

}  // namespace gw
