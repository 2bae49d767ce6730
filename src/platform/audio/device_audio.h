#pragma once
// The audio subsystem on a real output device, through SDL_mixer (loaded when a device first
// opens): each source gets a mixer channel of its own, volume = source volume × master volume
// (0 when muted), loops loop, and looping sources go through a LoopRenderer so their pitch can change while they sound.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_subsystem.h"
#include "platform/audio/loop_renderer.h"

struct Mix_Chunk;

namespace gw {

struct MixerLibrary;

class DeviceAudio : public AudioSubsystem {
 public:
  // Silent (keeping the books) until it opens.
  DeviceAudio() = default;
  ~DeviceAudio() override;

  // Opens the default device at 44.1 kHz, 16-bit stereo and starts what is sounding already.
  // When it cannot, or SDL_mixer cannot be loaded, it logs a warning and stays silent: false.
  bool Open();

  // The mixer channel given to a source, or -1 before its first Play.
  int ChannelOf(const AudioSource* source) const;

 protected:
  void StartVoice(const Voice& v, float volume, float pitch) override;
  void StopVoice(const Voice& v) override;
  void SyncVoice(const Voice& v, float volume, float pitch) override;
  void ReleaseSource(const AudioSource* source) override;

 private:
  struct Chunk {
    std::shared_ptr<AudioClip> clip;
    std::vector<int16_t> stereo;  // the mixer does not copy: the samples live here
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  int TakeChannel(const AudioSource* source);
  void Begin(const Voice& v, int channel, float volume, float pitch);
  void Halt(int channel);

  const MixerLibrary* mix_ = nullptr;  // set once open
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::unordered_map<const AudioSource*, int> channels_;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
  std::unordered_set<const AudioSource*> waiting_;  // played before their clip was made
  std::unordered_map<int, std::unique_ptr<LoopRenderer>> renderers_;
};

}  // namespace gw
