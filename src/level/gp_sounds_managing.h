#pragma once
// The play scene's player of short clips. Every clip goes through the one general source, so a
// new clip cuts off whatever was sounding; callers end a looping clip by stopping that source.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/reflection.h"

namespace gw {

class GPSoundsManaging : public Behaviour {
 public:
  static void Describe(Reflection<GPSoundsManaging>& r);

  Ref<AudioSource> generalSource;
  std::shared_ptr<AudioClip> clickClip;
  std::shared_ptr<AudioClip> checkPointClip;
  std::shared_ptr<AudioClip> countingClip;
  std::shared_ptr<AudioClip> notificationClip;
  std::shared_ptr<AudioClip> typingClip;
  std::shared_ptr<AudioClip> winClip;
  std::shared_ptr<AudioClip> failClip;
  std::shared_ptr<AudioClip> tireChangeClip;

  static GPSoundsManaging* instance;

  void Awake() override;
  void OnDestroy() override;

  void PlayShortClipsFunc(bool loopExist, std::shared_ptr<AudioClip> clipName);
};

}  // namespace gw
