#pragma once
// SDL_mixer, opened when a real output device is: its codec dependencies are dozens of shared
// libraries, and a silent run (headless, CI, no sound card) should not pay for loading them.
#include <SDL_mixer.h>

namespace gw {

struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_RegisterEffect) RegisterEffect;
  decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects;

  // Loads the library once per process and stays loaded; throws std::runtime_error naming the
  // library or the missing function when it cannot.
  static const MixerLibrary& Get();
};

}  // namespace gw
