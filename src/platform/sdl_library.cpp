// SDL is opened the first time the game calls into it (a window, a sound device, a controller),
// not when the process starts. Debian's SDL links some sixty libraries (X11, Wayland, PulseAudio,
// D-Bus and what they pull in), and mapping them all would cost every headless run, which never
// calls SDL at all, several milliseconds before main.
//
// The SDL functions the game calls are defined here, each forwarding to the library's own. A
// function missing from this list shows up as an undefined reference at link time.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

void* Library() {
  // A failed open throws out of the initialiser, so the next call tries again.
  static void* const handle = [] {
    void* h = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(std::string("cannot load ") + kLibraryName + ": " + dlerror());
    return h;
  }();
  return handle;
}

template <typename R, typename... Args>
auto Resolve(R (*)(Args...), const char* name) {
  void* symbol = dlsym(Library(), name);
  if (!symbol) throw std::runtime_error(std::string(kLibraryName) + " has no " + name);
  return reinterpret_cast<R (*)(Args...)>(symbol);
}

}  // namespace

// The library's own function of the same name, found once.
#define GW_SDL(name) static const auto real = Resolve(name, #name)

extern "C" {

int SDL_InitSubSystem(Uint32 flags) { GW_SDL(SDL_InitSubSystem); return real(flags); }
void SDL_QuitSubSystem(Uint32 flags) { GW_SDL(SDL_QuitSubSystem); real(flags); }
const char* SDL_GetError(void) { GW_SDL(SDL_GetError); return real(); }
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
  GW_SDL(SDL_SetHintWithPriority);
  return real(name, value, priority);
}
SDL_bool SDL_ResetHint(const char* name) { GW_SDL(SDL_ResetHint); return real(name); }
void* SDL_LoadObject(const char* file) { GW_SDL(SDL_LoadObject); return real(file); }
void* SDL_LoadFunction(void* handle, const char* name) { GW_SDL(SDL_LoadFunction); return real(handle, name); }

int SDL_PollEvent(SDL_Event* event) { GW_SDL(SDL_PollEvent); return real(event); }
int SDL_PushEvent(SDL_Event* event) { GW_SDL(SDL_PushEvent); return real(event); }

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  GW_SDL(SDL_CreateWindow);
  return real(title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { GW_SDL(SDL_DestroyWindow); real(window); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { GW_SDL(SDL_GetWindowSize); real(window, w, h); }
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) { GW_SDL(SDL_SetWindowFullscreen); return real(window, flags); }
int SDL_GetWindowDisplayIndex(SDL_Window* window) { GW_SDL(SDL_GetWindowDisplayIndex); return real(window); }
int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode) {
  GW_SDL(SDL_GetCurrentDisplayMode);
  return real(display, mode);
}
int SDL_GetDisplayDPI(int display, float* ddpi, float* hdpi, float* vdpi) {
  GW_SDL(SDL_GetDisplayDPI);
  return real(display, ddpi, hdpi, vdpi);
}
const char* SDL_GetCurrentVideoDriver(void) { GW_SDL(SDL_GetCurrentVideoDriver); return real(); }

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) { GW_SDL(SDL_GL_SetAttribute); return real(attr, value); }
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) { GW_SDL(SDL_GL_CreateContext); return real(window); }
void SDL_GL_DeleteContext(SDL_GLContext context) { GW_SDL(SDL_GL_DeleteContext); real(context); }
int SDL_GL_SetSwapInterval(int interval) { GW_SDL(SDL_GL_SetSwapInterval); return real(interval); }
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) { GW_SDL(SDL_GL_GetDrawableSize); real(window, w, h); }
void SDL_GL_SwapWindow(SDL_Window* window) { GW_SDL(SDL_GL_SwapWindow); real(window); }

SDL_Keycode SDL_GetKeyFromName(const char* name) { GW_SDL(SDL_GetKeyFromName); return real(name); }
const char* SDL_GetKeyName(SDL_Keycode key) { GW_SDL(SDL_GetKeyName); return real(key); }

SDL_GameController* SDL_GameControllerOpen(int index) { GW_SDL(SDL_GameControllerOpen); return real(index); }
void SDL_GameControllerClose(SDL_GameController* pad) { GW_SDL(SDL_GameControllerClose); real(pad); }
const char* SDL_GameControllerName(SDL_GameController* pad) { GW_SDL(SDL_GameControllerName); return real(pad); }
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* pad) {
  GW_SDL(SDL_GameControllerGetJoystick);
  return real(pad);
}
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) { GW_SDL(SDL_JoystickInstanceID); return real(joystick); }
SDL_GameControllerButton SDL_GameControllerGetButtonFromString(const char* name) {
  GW_SDL(SDL_GameControllerGetButtonFromString);
  return real(name);
}
SDL_GameControllerAxis SDL_GameControllerGetAxisFromString(const char* name) {
  GW_SDL(SDL_GameControllerGetAxisFromString);
  return real(name);
}

}  // extern "C"
