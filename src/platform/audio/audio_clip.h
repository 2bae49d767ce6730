#pragma once
// A sound held in memory: 16-bit samples at 44.1 kHz, one or two channels interleaved.
// A clip knows its length from the start; its samples are made the first time something asks
// for them, so a run without an audio device never spends time on them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gw {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  using Samples = std::vector<int16_t>;
  using Maker = std::function<Samples()>;

  // A clip of samples at hand.
  AudioClip(std::string name, int channels, Samples samples);
  // A clip of `frames` frames whose samples `make` produces on first use.
  AudioClip(std::string name, int channels, int frames, Maker make);
  ~AudioClip();

  const std::string name;
  const int channels;

  int frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(frames_) / kFrequency; }

  // Makes the samples now if nothing has yet (waiting for a worker that is making them).
  const Samples& samples() const;
  // True once the samples exist; never waits.
  bool ready() const { return made_.load(std::memory_order_acquire); }
  // Starts making the samples on a worker thread.
  void MakeInBackground();

  // The game's sounds are synthesised in code, then shared. Null for a name no recipe knows.
  // With make-ahead on, a newly loaded clip starts making its samples on a worker at once.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  static void SetMakeAhead(bool on);

 private:
  int frames_;
  mutable Maker make_;
  mutable Samples samples_;
  mutable std::mutex making_;
  mutable std::atomic<bool> made_{false};
  std::future<void> worker_;  // last: joined before the members it uses go
};

}  // namespace gw
