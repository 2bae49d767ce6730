#pragma once
// Owns the window and pumps its events at the input step: quitting, fullscreen on F11, and the
// application pause/focus steps when the window goes to the background and comes back. Every
// event is also handed to the listeners (desktop input mapping, UI pointer handling).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/engine.h"
#include "platform/render/window.h"

namespace gw {

class WindowSubsystem : public Subsystem {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  explicit WindowSubsystem(const WindowOptions& options);

  Window& window() { return *window_; }

  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  void BeginFrame() override;

 private:
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void SetBackground(bool background);

  std::unique_ptr<Window> window_;
  std::vector<std::pair<int, EventListener>> listeners_;
  int nextListener_ = 1;
  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
};

}  // namespace gw
