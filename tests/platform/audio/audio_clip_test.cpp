/*
 * Checks the game's sounds as sample data: length, loudness, sharing and the join of loops. Load
 * hands out a shared clip by name, while synth::Prepare gives one that knows its length before its
 * samples exist. The samples are then made by the first call to samples() or ahead of time by a
 * worker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_synth.h"

namespace gw {
namespace {

// The limits on length are in seconds, both ends included. A true loops also puts the clip through
// the seam test.
struct ClipCase {
  const char* name;
  bool loops;
  float minSeconds, maxSeconds;
};

const ClipCase kClips[] = {
    {"click", false, 0.02f, 0.2f},
    {"checkpoint", false, 0.3f, 1.5f},
    {"counting", true, 0.1f, 1.0f},
    {"notification", false, 0.2f, 1.0f},
    {"typing", true, 0.2f, 1.5f},
    {"win", false, 0.8f, 3.0f},
    {"fail", false, 0.8f, 3.0f},
    {"tirechange", true, 0.2f, 1.5f},
    {"engine", true, 0.5f, 2.0f},
    {"crash", false, 0.5f, 2.0f},
    {"footsteps", true, 0.5f, 2.0f},
    {"music_menu", true, 4.0f, 20.0f},
    {"music_play", true, 4.0f, 20.0f}};

TEST(AudioClip, EveryGameSoundIsMadeAudibleAndUnclipped) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Load(c.name);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(c.name, clip->name);
    EXPECT_TRUE(clip->channels == 1 || clip->channels == 2);
    // Samples of a stereo clip are interleaved, so their number must be a whole multiple of the
    // channels.
    EXPECT_EQ(0u, clip->samples().size() % static_cast<size_t>(clip->channels));
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    int peak = 0;
    double energy = 0;
    for (int16_t s : clip->samples()) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(energy / static_cast<double>(clip->samples().size()));
    // In sample units the peak must exceed about 9830 and the root mean square about 328, so a
    // single spike in a silent clip does not pass.
    EXPECT_GT(peak, 0.3 * 32767);
    EXPECT_LT(peak, 32767);  // never driven into the rail
    EXPECT_GT(rms, 0.01 * 32767);
  }
}

TEST(AudioClip, EachNameIsMadeOnceAndShared) {
  auto first = AudioClip::Load("win");
  // Compares pointers, not samples: the second call must return the very same clip.
  EXPECT_EQ(first, AudioClip::Load("win"));
  EXPECT_NE(first, AudioClip::Load("fail"));
}

// A run without a device never plays the samples, so it must not pay for them.
TEST(AudioClip, KnowsItsLengthBeforeItsSamplesAreMade) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    auto clip = synth::Prepare(c.name);
    ASSERT_NE(nullptr, clip);
    EXPECT_FALSE(clip->ready());
    int frames = clip->frames();
    EXPECT_GE(clip->length(), c.minSeconds);
    // Asking for the samples is what makes them, and their number must match the length announced
    // earlier.
    EXPECT_EQ(static_cast<size_t>(frames * clip->channels), clip->samples().size());
    EXPECT_TRUE(clip->ready());
  }
}

TEST(AudioClip, AWorkerMakesTheSameSamples) {
  auto ahead = synth::Prepare("notification");
  ahead->MakeInBackground();
  EXPECT_EQ(synth::Prepare("notification")->samples(), ahead->samples());
}

TEST(AudioClip, UnknownNameHasNoClip) { EXPECT_EQ(nullptr, AudioClip::Load("applause")); }

// A loop's last sample runs into its first: that step must look like any step inside the clip,
// not like a jump.
TEST(AudioClip, LoopsJoinWithoutAClick) {
  for (const ClipCase& c : kClips) {
    if (!c.loops) continue;
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Load(c.name);
    const int ch = clip->channels, n = clip->frames();
    for (int k = 0; k < ch; ++k) {
      // Reads one channel of the interleaved samples, so that left is never compared with right.
      auto at = [&](int frame) { return static_cast<double>(clip->samples()[frame * ch + k]); };
      double total = 0;
      for (int i = 1; i < n; ++i) total += std::fabs(at(i) - at(i - 1));
      double meanStep = total / (n - 1);
      // With a mean step of 50, for example, the step from the last frame to the first may be at
      // most 4 * 50 + 1 = 201.
      EXPECT_LE(std::fabs(at(0) - at(n - 1)), 4 * meanStep + 1);
    }
  }
}

}  // namespace
}  // namespace gw
