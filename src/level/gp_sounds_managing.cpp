/*
 * Plays one clip at a time through a single shared source. Awake publishes the object through
 * `instance`, which OnDestroy clears.
 */
#include "level/gp_sounds_managing.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace gw {

GPSoundsManaging* GPSoundsManaging::instance = nullptr;

void GPSoundsManaging::Describe(Reflection<GPSoundsManaging>& r) {
  r.field("generalSource", &GPSoundsManaging::generalSource)
      .field("clickClip", &GPSoundsManaging::clickClip)
      .field("checkPointClip", &GPSoundsManaging::checkPointClip)
      .field("countingClip", &GPSoundsManaging::countingClip)
      .field("notificationClip", &GPSoundsManaging::notificationClip)
      .field("typingClip", &GPSoundsManaging::typingClip)
      .field("winClip", &GPSoundsManaging::winClip)
      .field("failClip", &GPSoundsManaging::failClip)
      .field("tireChangeClip", &GPSoundsManaging::tireChangeClip);
}
GW_REGISTER_COMPONENT(GPSoundsManaging)

void GPSoundsManaging::Awake() { instance = this; }

void GPSoundsManaging::OnDestroy() {
  // A second object may have taken over `instance` in its own Awake; clearing without the test
  // would drop that one.
  if (instance == this) instance = nullptr;
}

void GPSoundsManaging::PlayShortClipsFunc(bool loopExist, std::shared_ptr<AudioClip> clipName) {
  AudioSource* source = generalSource.get();
  if (!source) {
    log::Warn("{}: no general audio source for {}", gameObject()->path(), clipName ? clipName->name : "a clip");
    return;
  }
  // The move leaves clipName empty, so any use of it belongs above. Clip and loop flag are both
  // set before Play, so the previous clip's looping never carries over.
  source->clip = std::move(clipName);
  source->loop = loopExist;
  source->Play();
}

}  // namespace gw
