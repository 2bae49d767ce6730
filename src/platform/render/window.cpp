/*
 * Opens an SDL window with an OpenGL core context, or a hidden one on the offscreen driver, and
 * publishes its drawable size through Screen. The offscreen flag is settled while constructing and
 * steers the rest: sizes and refresh rate become fixed values, fullscreen is ignored, and Present
 * paces itself with a fence instead of swapping buffers. Size changes reach Screen when
 * UpdateScreenSize is called.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/log.h"
#include "platform/screen.h"

namespace gw {

namespace {
// The error text is copied before the subsystem shuts down, which may replace it. A throwing
// constructor never runs ~Window, so the video subsystem has to be released here.
[[noreturn]] void Fail(const std::string& what) {
  std::string reason = what + ": " + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  throw std::runtime_error(reason);
}
}  // namespace

Window::Window(const WindowOptions& options)
    : offscreen_(options.offscreen),
      offscreenWidth_(options.width),
      offscreenHeight_(options.height) {
  // The driver hint lasts for the process, so a windowed run after an offscreen one resets it.
  if (offscreen_)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // Throws directly instead of through Fail, as a failed start leaves no subsystem to quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  // Without a display SDL may fall back to the offscreen driver by itself.
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") offscreen_ = true;

  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own frame buffer; the window's only receives the finished frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) Fail("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    Fail("cannot create an OpenGL 3.3 core context");
  }
  // Adaptive vsync where offered, else plain vsync.
  if (!offscreen_) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  log::Info("video driver {}, {}", SDL_GetCurrentVideoDriver(),
            offscreen_ ? "offscreen" : vsync_ ? "windowed, vsync" : "windowed, no vsync");
  UpdateScreenSize();
}

// The fence belongs to the context and must go while that still exists; the context, window and
// subsystem then follow in reverse order of creation.
Window::~Window() {
  if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ToggleFullscreen() {
  if (offscreen_) return;
  fullscreen_ = !fullscreen_;
  // Desktop fullscreen keeps the display's current mode and stretches the window over it, so no
  // mode switch takes place.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreenSize();
}

float Window::pixelRatio() const {
  if (offscreen_) return 1;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // A drawable 2560 wide in a window 1280 wide gives 2; a width of 0 gives 1 instead of a division
  // by zero.
  return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void Window::UpdateScreenSize() {
  if (offscreen_) {
    Screen::width = offscreenWidth_;
    Screen::height = offscreenHeight_;
    Screen::dpiScale = 1;
    return;
  }
  SDL_GL_GetDrawableSize(window_, &Screen::width, &Screen::height);
  // Displays that scale the window report it in the drawable size; others (X11) only in their DPI.
  float scale = pixelRatio();
  float ddpi = 0;
  // The display index is negative on failure, in which case the first display is asked. A DPI of
  // 144 gives a scale of 1.5 against the base of 96; the larger of both measures wins.
  if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    scale = std::max(scale, ddpi / 96.0f);
  Screen::dpiScale = std::max(1.0f, scale);
}

// SDL reports a rate of 0 when it is unknown, which also ends in the fallback of 60.
double Window::refreshRate() const {
  SDL_DisplayMode mode;
  if (!offscreen_ && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
      mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void Window::Present() {
  if (!offscreen_) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  if (lastFrame_) {
    auto fence = static_cast<GLsync>(lastFrame_);
    // The flush bit submits pending commands first; without it the endless wait could be for a
    // fence the driver has not yet been sent.
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(fence);
  }
  // Set after this frame's commands, for the next Present to wait on. The first call finds no
  // fence and returns without waiting.
  lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace gw
