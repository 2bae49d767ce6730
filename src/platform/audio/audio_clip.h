#pragma once
// A sound held in memory: 16-bit samples at 44.1 kHz, one or two channels interleaved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  std::string name;
  int channels = 1;
  std::vector<int16_t> samples;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / kFrequency; }

  // The game's sounds are synthesised in code the first time they are asked for, then shared.
  // Null for a name no recipe knows.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
};

}  // namespace gw
