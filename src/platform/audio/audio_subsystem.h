#pragma once
// Renders what the audio sources play. This base class is the silent backend used headless and
// in tests: it keeps the books (what is sounding now, and a log of every start and stop) without
// a device. DeviceAudio derives from it and sends the same voices to SDL_mixer.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"

namespace gw {

class AudioSource;

class AudioSubsystem : public Subsystem {
 public:
  enum class Event { Play, Stop, End };  // End: a one-shot clip ran out (or its clip was swapped)
  struct Record {
    std::string sourcePath;
    std::string clipName;
    bool loop = false;
    Event event = Event::Play;
    bool operator==(const Record&) const = default;
  };
  struct Sounding {
    std::string sourcePath;
    std::string clipName;
    bool loop = false;
    float volume = 0;  // after mute and the master volume
  };

  static std::unique_ptr<AudioSubsystem> Silent();
  // The default output device through SDL_mixer; the silent backend (with a warning) when no
  // device can be opened.
  static std::unique_ptr<AudioSubsystem> Device();
  // The running engine's audio subsystem, or null.
  static AudioSubsystem* Find();

  ~AudioSubsystem() override = default;

  // Called by AudioSource.
  void SourcePlayed(AudioSource& source);
  void SourceStopped(AudioSource& source);
  void SourceDestroyed(AudioSource& source);

  // Ends voices whose source stopped playing; passes volume and pitch changes to the device.
  void EndFrame() override;

  std::vector<Sounding> sounding() const;
  // Oldest first; only the latest kLogLimit records are kept.
  const std::deque<Record>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  static constexpr size_t kLogLimit = 512;

 protected:
  struct Voice {
    const AudioSource* key = nullptr;
    Ref<AudioSource> source;
    std::string path;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
  };
  AudioSubsystem() = default;
  // Gives the device every voice that is sounding now (a device opened late).
  void StartSoundingVoices();

  // Device hooks; the silent backend needs none of them.
  virtual void StartVoice(const Voice&, float /*volume*/, float /*pitch*/) {}
  virtual void StopVoice(const Voice&) {}
  virtual void SyncVoice(const Voice&, float /*volume*/, float /*pitch*/) {}
  virtual void ReleaseSource(const AudioSource*) {}

 private:
  void EndVoice(size_t index, Event why);
  int IndexOf(const AudioSource* key) const;
  void Append(const Voice& v, Event e);

  std::vector<Voice> voices_;
  std::deque<Record> log_;
};

}  // namespace gw
