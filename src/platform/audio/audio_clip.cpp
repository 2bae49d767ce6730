#include "platform/audio/audio_clip.h"

#include <unordered_map>

#include "platform/audio/clip_synth.h"

namespace gw {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  // Clips are few and small; once made they stay for the run, like shipped files would.
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  if (!synth::Make(name, *clip)) return nullptr;
  made.emplace(name, clip);
  return clip;
}

}  // namespace gw
