/*
 * Keeps one voice for each source that has started playing, and logs how each begins and ends.
 * Sources report Play and Stop directly; EndFrame catches what they do not report, such as a clip
 * running out, and hands volume and pitch to the hooks a device backend overrides. Voices hold
 * their own copy of path, clip and loop flag, so they can be logged after the source has gone.
 */
#include "platform/audio/audio_subsystem.h"

#include "platform/audio/audio_source.h"

namespace gw {

std::unique_ptr<AudioSubsystem> AudioSubsystem::Silent() {
  return std::unique_ptr<AudioSubsystem>(new AudioSubsystem());
}

AudioSubsystem* AudioSubsystem::Find() {
  return Engine::Exists() ? Engine::Get().GetSubsystem<AudioSubsystem>() : nullptr;
}

int AudioSubsystem::IndexOf(const AudioSource* key) const {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].key == key) return static_cast<int>(i);
  return -1;
}

void AudioSubsystem::Append(const Voice& v, Event e) {
  log_.push_back({v.path, v.clip ? v.clip->name : "", v.loop, e});
  if (log_.size() > kLogLimit) log_.pop_front();
}

void AudioSubsystem::SourcePlayed(AudioSource& source) {
  // A source plays one clip: a new Play replaces the voice it had.
  if (int i = IndexOf(&source); i >= 0) EndVoice(static_cast<size_t>(i), Event::Stop);
  Voice v;
  v.key = &source;
  v.source = &source;
  v.path = source.gameObject()->path();
  v.clip = source.clip;
  v.loop = source.loop;
  Append(v, Event::Play);
  // Stored before the hook runs, so the voice is already on the books when the device hears of it.
  voices_.push_back(v);
  StartVoice(voices_.back(), source.effectiveVolume(), source.pitch);
}

void AudioSubsystem::SourceStopped(AudioSource& source) {
  if (int i = IndexOf(&source); i >= 0) EndVoice(static_cast<size_t>(i), Event::Stop);
}

void AudioSubsystem::SourceDestroyed(AudioSource& source) {
  SourceStopped(source);
  ReleaseSource(&source);
}

void AudioSubsystem::EndVoice(size_t index, Event why) {
  // A copy, because erasing destroys the entry that the hook and the log still need.
  Voice v = voices_[index];
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  StopVoice(v);
  Append(v, why);
}

void AudioSubsystem::EndFrame() {
  // Backwards, since EndVoice erases: entries that move down have been visited already.
  for (size_t i = voices_.size(); i-- > 0;) {
    AudioSource* s = voices_[i].source.get();
    if (!s) {
      // Read before EndVoice removes the entry; it serves as a lookup key, as there is no source
      // left to ask.
      const AudioSource* key = voices_[i].key;
      EndVoice(i, Event::Stop);
      ReleaseSource(key);
    } else if (!s->isPlaying()) {
      EndVoice(i, Event::End);
    } else {
      SyncVoice(voices_[i], s->effectiveVolume(), s->pitch);
    }
  }
}

void AudioSubsystem::StartSoundingVoices() {
  for (const Voice& v : voices_)
    if (AudioSource* s = v.source.get(); s && s->isPlaying()) StartVoice(v, s->effectiveVolume(), s->pitch);
}

std::vector<AudioSubsystem::Sounding> AudioSubsystem::sounding() const {
  std::vector<Sounding> out;
  for (const Voice& v : voices_) {
    AudioSource* s = v.source.get();
    if (s && s->isPlaying()) out.push_back({v.path, v.clip->name, v.loop, s->effectiveVolume()});
  }
  return out;
}

}  // namespace gw
