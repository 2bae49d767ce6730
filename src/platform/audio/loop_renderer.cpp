/*
 * Resamples a looping mono or stereo clip to 16-bit stereo, keeping the fractional read position
 * between calls so that one buffer continues where the last stopped.
 */
#include "platform/audio/loop_renderer.h"

#include <algorithm>
#include <cmath>

namespace gw {

void LoopRenderer::Render(int16_t* stereo, int frames) {
  const int n = clip_->frames();
  if (n == 0) {
    std::fill(stereo, stereo + 2 * frames, int16_t{0});
    return;
  }
  const int ch = clip_->channels;
  const int16_t* s = clip_->samples().data();
  const double step = std::clamp(pitch_.load(std::memory_order_relaxed), kMinPitch, kMaxPitch);
  for (int i = 0; i < frames; ++i) {
    int a = static_cast<int>(phase_);
    // The frame after the last is the first: with n = 4 and phase_ = 3.5, frames 3 and 0 are
    // averaged.
    int b = a + 1 == n ? 0 : a + 1;
    float frac = static_cast<float>(phase_ - a);
    for (int c = 0; c < 2; ++c) {
      int from = ch == 1 ? 0 : c;
      float v = s[a * ch + from] + frac * (s[b * ch + from] - s[a * ch + from]);
      stereo[2 * i + c] = static_cast<int16_t>(std::lround(v));
    }
    phase_ += step;
    if (phase_ >= n) phase_ = std::fmod(phase_, static_cast<double>(n));
  }
}

}  // namespace gw
