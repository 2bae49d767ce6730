#pragma once
// A component that plays one clip at a time. Playback is kept on the real-time clock (sound goes
// on while the game is paused by time scale), so a source knows whether it is playing with or
// without an audio subsystem; the subsystem only renders what sources report.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/reflection.h"

namespace gw {

class AudioSource : public Behaviour {
 public:
  static void Describe(Reflection<AudioSource>& r);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;     // taken when Play is called
  float volume = 1.0f;   // 0..1
  bool mute = false;     // keeps playing, silently
  // Playback rate. The device applies it to looping sources (the engine hum follows the
  // throttle); one-shot clips play at their own rate, and time() counts real seconds either way.
  float pitch = 1.0f;
  bool playOnAwake = true;  // plays each time the source is enabled

  // Plays `clip` from its start, replacing whatever this source was playing.
  void Play();
  void Stop();
  // True until a one-shot clip has run its length; a looping clip plays until stopped. Assigning
  // another clip stops playback, as it would on a real device.
  bool isPlaying() const;
  // Seconds into the clip; 0 when not playing.
  float time() const;
  // What reaches the speakers: volume × master volume, 0 when muted.
  float effectiveVolume() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool playing_ = false;
  bool playingLoop_ = false;
  std::shared_ptr<AudioClip> playingClip_;
  double startedAt_ = 0;  // real time
};

}  // namespace gw
