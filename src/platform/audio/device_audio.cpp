#include "platform/audio/device_audio.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/mixer_library.h"
#include "platform/log.h"

namespace gw {

namespace {

constexpr int kChannelsPerGrowth = 16;

void LoopEffect(int /*channel*/, void* stream, int bytes, void* renderer) {
  static_cast<LoopRenderer*>(renderer)->Render(static_cast<int16_t*>(stream), bytes / 4);
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioSubsystem> AudioSubsystem::Device() {
  auto device = std::make_unique<DeviceAudio>();
  if (!device->Open()) return Silent();
  return device;
}

bool DeviceAudio::Open() {
  if (mix_) return true;
  try {
    const MixerLibrary& mix = MixerLibrary::Get();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    // No format changes allowed: SDL converts for the device, so every chunk and the loop
    // renderer can assume 44.1 kHz 16-bit stereo.
    if (mix.OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
      std::string why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error(why);
    }
    mix.AllocateChannels(0);  // channels are handed out per source as sources first play
    mix_ = &mix;
  } catch (const std::runtime_error& e) {
    log::Warn("no audio device ({}); the game runs silent", e.what());
    return false;
  }
  // Sounds are made on workers as scenes name them, so no frame waits for a synthesis.
  AudioClip::SetMakeAhead(true);
  StartSoundingVoices();
  return true;
}

DeviceAudio::~DeviceAudio() {
  if (!mix_) return;
  AudioClip::SetMakeAhead(false);
  mix_->HaltChannel(-1);
  renderers_.clear();
  for (auto& [clip, c] : chunks_) mix_->FreeChunk(c.chunk);
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int DeviceAudio::ChannelOf(const AudioSource* source) const {
  auto it = channels_.find(source);
  return it == channels_.end() ? -1 : it->second;
}

int DeviceAudio::TakeChannel(const AudioSource* source) {
  if (int ch = ChannelOf(source); ch >= 0) return ch;
  if (freeChannels_.empty()) {
    int grown = mix_->AllocateChannels(channelCount_ + kChannelsPerGrowth);
    for (int ch = grown - 1; ch >= channelCount_; --ch) freeChannels_.push_back(ch);
    channelCount_ = grown;
  }
  int ch = freeChannels_.back();
  freeChannels_.pop_back();
  channels_[source] = ch;
  return ch;
}

Mix_Chunk* DeviceAudio::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  Chunk c;
  c.clip = clip;
  if (clip->channels == 2) {
    c.stereo = clip->samples();
  } else {
    c.stereo.reserve(clip->samples().size() * 2);
    for (int16_t s : clip->samples()) c.stereo.insert(c.stereo.end(), {s, s});
  }
  c.chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(c.stereo.data()),
                              static_cast<Uint32>(c.stereo.size() * sizeof(int16_t)));
  return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

void DeviceAudio::StartVoice(const Voice& v, float volume, float pitch) {
  if (!mix_) return;  // not open (yet)
  int ch = TakeChannel(v.key);
  Halt(ch);
  if (!v.clip->ready()) {
    // Still being made: it starts at the first frame end after it is ready.
    v.clip->MakeInBackground();
    waiting_.insert(v.key);
    return;
  }
  Begin(v, ch, volume, pitch);
}

void DeviceAudio::Begin(const Voice& v, int ch, float volume, float pitch) {
  mix_->Volume(ch, MixerVolume(volume));
  if (mix_->PlayChannel(ch, ChunkFor(v.clip), v.loop ? -1 : 0) < 0) {
    log::Warn("{}: cannot play {}: {}", v.path, v.clip->name, Mix_GetError());
    return;
  }
  if (v.loop) {
    // The chunk keeps the channel busy; the renderer writes what is heard, at the source's pitch.
    auto r = std::make_unique<LoopRenderer>(v.clip);
    r->SetPitch(pitch);
    mix_->RegisterEffect(ch, LoopEffect, nullptr, r.get());
    renderers_[ch] = std::move(r);
  }
}

void DeviceAudio::Halt(int channel) {
  // Halting waits for the mixer thread, so the renderer is no longer in use when it goes.
  mix_->HaltChannel(channel);
  mix_->UnregisterAllEffects(channel);
  renderers_.erase(channel);
}

void DeviceAudio::StopVoice(const Voice& v) {
  if (!mix_) return;  // not open (yet)
  waiting_.erase(v.key);
  if (int ch = ChannelOf(v.key); ch >= 0) Halt(ch);
}

void DeviceAudio::SyncVoice(const Voice& v, float volume, float pitch) {
  if (!mix_) return;  // not open (yet)
  int ch = ChannelOf(v.key);
  if (ch < 0) return;
  if (waiting_.contains(v.key)) {
    if (!v.clip->ready()) return;
    waiting_.erase(v.key);
    Begin(v, ch, volume, pitch);
    return;
  }
  mix_->Volume(ch, MixerVolume(volume));
  if (auto it = renderers_.find(ch); it != renderers_.end()) it->second->SetPitch(pitch);
}

void DeviceAudio::ReleaseSource(const AudioSource* source) {
  if (!mix_) return;  // not open (yet)
  waiting_.erase(source);
  int ch = ChannelOf(source);
  if (ch < 0) return;
  Halt(ch);
  channels_.erase(source);
  freeChannels_.push_back(ch);
}

}  // namespace gw
