#pragma once
// The game window and its OpenGL 3.3 core context. Offscreen windows use SDL's offscreen video
// driver (an EGL surface, no display needed); everything is drawn into the renderer's own frame
// buffer, so offscreen only changes where the frame ends up.
#include <string>

struct SDL_Window;

namespace gw {

struct WindowOptions {
  std::string title = "Groundwork";
  int width = 1280;
  int height = 720;
  bool offscreen = false;
};

class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window or context can be made.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  bool offscreen() const { return offscreen_; }
  bool fullscreen() const { return fullscreen_; }
  // True when presenting waits for the display (never offscreen).
  bool vsync() const { return vsync_; }
  // Frames per second of the window's display; 60 when it cannot tell (offscreen).
  double refreshRate() const;
  void ToggleFullscreen();

  // Drawable pixels per window coordinate (above 1 on HiDPI displays that scale the window).
  float pixelRatio() const;
  // Reads the drawable size into Screen::width/height/dpiScale.
  void UpdateScreenSize();
  // Shows the frame; offscreen, waits until the driver has finished the frame before it, so
  // at most one frame is ever queued.
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  void* lastFrame_ = nullptr;  // offscreen: the fence of the frame before
  int offscreenWidth_ = 0;
  int offscreenHeight_ = 0;
};

}  // namespace gw
