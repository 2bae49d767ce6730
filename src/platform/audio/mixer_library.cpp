/*
 * Opens SDL_mixer at run time and fills a table of its function pointers. The first call to Get
 * does the work, and callers see either a table with every pointer bound or an exception.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/log.h"

namespace gw {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename F>
void Bind(void* lib, F& fn, const char* name) {
  // F comes from the table's field, so the pointer takes the signature SDL's header declares. The
  // compiler cannot check the name, which must be the one for that same field.
  fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  if (!fn) throw std::runtime_error(std::string(kLibraryName) + " has no " + name);
}

MixerLibrary Load() {
  void* lib = SDL_LoadObject(kLibraryName);
  if (!lib) throw std::runtime_error(std::string("cannot load ") + kLibraryName + ": " + SDL_GetError());
  MixerLibrary m{};
  Bind(lib, m.OpenAudioDevice, "Mix_OpenAudioDevice");
  Bind(lib, m.CloseAudio, "Mix_CloseAudio");
  Bind(lib, m.AllocateChannels, "Mix_AllocateChannels");
  Bind(lib, m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
  Bind(lib, m.FreeChunk, "Mix_FreeChunk");
  Bind(lib, m.PlayChannel, "Mix_PlayChannel");
  Bind(lib, m.HaltChannel, "Mix_HaltChannel");
  Bind(lib, m.Volume, "Mix_Volume");
  Bind(lib, m.RegisterEffect, "Mix_RegisterEffect");
  Bind(lib, m.UnregisterAllEffects, "Mix_UnregisterAllEffects");
  log::Info("audio mixer loaded from {}", kLibraryName);
  return m;
}

}  // namespace

const MixerLibrary& MixerLibrary::Get() {
  // A failed load throws out of the initialiser, so the next device open tries again.
  static const MixerLibrary library = Load();
  return library;
}

}  // namespace gw
