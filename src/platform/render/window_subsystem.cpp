/*
 * Drains SDL's event queue once per BeginFrame, acts on quit, F11 and window changes itself, then
 * passes the same event to the listeners. Focus and minimise events update two flags, and
 * SetBackground turns their combined state into pause and focus messages for the engine when it
 * changes.
 */
#include "platform/render/window_subsystem.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gw {

WindowSubsystem::WindowSubsystem(const WindowOptions& options) : window_(std::make_unique<Window>(options)) {}

int WindowSubsystem::AddEventListener(EventListener listener) {
  // Ids count up from 1 and are not handed out again after a removal.
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void WindowSubsystem::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void WindowSubsystem::BeginFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) Engine::Get().RequestQuit();
    if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
    // Key repeats are ignored, so holding F11 toggles once.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->ToggleFullscreen();
    // A listener may remove itself while it handles the event.
    auto listeners = listeners_;
    // This walks the copy, so a listener added during the event first hears the next one, and one
    // removed by another listener still gets this one.
    for (auto& [id, listener] : listeners) listener(e);
  }
}

void WindowSubsystem::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another monitor may have another pixel density
      window_->UpdateScreenSize();
      // A size change cannot alter the background state, so it skips the check after the switch.
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    default:
      return;
  }
  // Either flag is enough: a window restored without focus stays in the background until the focus
  // returns.
  SetBackground(minimised_ || !focused_);
}

// Minimising usually also takes the focus: the game hears of it once.
void WindowSubsystem::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  Engine::Get().SendApplicationPause(background);
  Engine::Get().SendApplicationFocus(!background);
}

}  // namespace gw
