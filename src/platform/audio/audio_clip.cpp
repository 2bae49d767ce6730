/*
 * Turns a sound name into one shared clip and makes its samples on demand, from a reader or a
 * worker. Load finds or prepares the clip; samples() runs the maker under a lock, then publishes
 * the result through the flag that ready() checks.
 */
#include "platform/audio/audio_clip.h"

#include <unordered_map>

#include "platform/audio/clip_synth.h"

namespace gw {

namespace {
bool makeAhead = false;
}

AudioClip::AudioClip(std::string clipName, int channelCount, Samples samples)
    : name(std::move(clipName)), channels(channelCount), frames_(static_cast<int>(samples.size()) / channelCount),
      samples_(std::move(samples)), made_(true) {}

AudioClip::AudioClip(std::string clipName, int channelCount, int frames, Maker make)
    : name(std::move(clipName)), channels(channelCount), frames_(frames), make_(std::move(make)) {}

AudioClip::~AudioClip() {
  // The worker uses this object through a bare pointer, so it must finish first.
  if (worker_.valid()) worker_.wait();
}

const AudioClip::Samples& AudioClip::samples() const {
  if (!ready()) {
    std::lock_guard lock(making_);
    // Another thread may have made them while this one waited for the lock.
    if (!ready()) {
      samples_ = make_();
      make_ = nullptr;
      // Set last: a reader that sees true skips the lock.
      made_.store(true, std::memory_order_release);
    }
  }
  return samples_;
}

void AudioClip::MakeInBackground() {
  if (ready() || worker_.valid()) return;
  worker_ = std::async(std::launch::async, [this] { samples(); });
}

void AudioClip::SetMakeAhead(bool on) { makeAhead = on; }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  // Clips are few and small; once made they stay for the run, like shipped files would.
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) {
    if (makeAhead) it->second->MakeInBackground();
    return it->second;
  }
  auto clip = synth::Prepare(name);
  if (!clip) return nullptr;
  if (makeAhead) clip->MakeInBackground();
  loaded.emplace(name, clip);
  return clip;
}

}  // namespace gw
