#pragma once
// Plays a looping clip at a rate that may change while it sounds (the engine hum follows the
// throttle). Render runs on the audio thread; SetPitch may be called from any thread.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace gw {

class LoopRenderer {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

  explicit LoopRenderer(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

  void SetPitch(float pitch) { pitch_.store(pitch, std::memory_order_relaxed); }
  // Writes `frames` interleaved stereo frames, reading the clip with linear interpolation and
  // stepping `pitch` clip frames per output frame, round and round.
  void Render(int16_t* stereo, int frames);

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::atomic<float> pitch_{1.0f};
  double phase_ = 0;  // in clip frames; touched only by Render
};

}  // namespace gw
