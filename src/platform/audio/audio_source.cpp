/*
 * Works out playback from a start time and the clock rather than from a counter that advances.
 * Play notes the clip, loop flag and time, then tells the audio subsystem if there is one;
 * isPlaying() and time() derive their answers from those notes. Disabling a source stops it, and
 * destroying it also gives up what the subsystem holds for it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_subsystem.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gw {

void AudioSource::Describe(Reflection<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("mute", &AudioSource::mute)
      .field("pitch", &AudioSource::pitch)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}
GW_REGISTER_COMPONENT(AudioSource)

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    log::Warn("{}: cannot play a disabled audio source", gameObject()->path());
    return;
  }
  playing_ = true;
  // Copied so that changing `loop` later does not alter this playback.
  playingLoop_ = loop;
  playingClip_ = clip;
  startedAt_ = Time::realtimeSinceStartup;
  if (AudioSubsystem* audio = AudioSubsystem::Find()) audio->SourcePlayed(*this);
}

void AudioSource::Stop() {
  // A one-shot that ran out still has playing_ set, so it passes here; the subsystem ignores a
  // source without a voice.
  if (!playing_) return;
  playing_ = false;
  playingClip_ = nullptr;
  if (AudioSubsystem* audio = AudioSubsystem::Find()) audio->SourceStopped(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !playingClip_ || clip != playingClip_) return false;
  return playingLoop_ || Time::realtimeSinceStartup - startedAt_ < playingClip_->length();
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  double t = Time::realtimeSinceStartup - startedAt_;
  float length = playingClip_->length();
  // A 2.5 s loop started 6 s ago is at 1.0 s.
  return static_cast<float>(playingLoop_ && length > 0 ? std::fmod(t, static_cast<double>(length)) : t);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioSubsystem* audio = AudioSubsystem::Find()) audio->SourceDestroyed(*this);
}

}  // namespace gw
