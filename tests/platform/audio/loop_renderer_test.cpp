/*
 * Renders short clips of known samples through LoopRenderer and compares the output exactly.
 * Render writes interleaved stereo frames and advances the read position by the pitch, wrapping at
 * the clip's end. The position lives in the renderer, so it carries over from one call to the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/loop_renderer.h"

namespace gw {
namespace {

// A mono ramp 0, 100, 200, ... so the rendered values show which clip position was read.
std::shared_ptr<AudioClip> Ramp(int frames) {
  AudioClip::Samples ramp;
  // Fits 16 bits up to frame 327, whose value is 32700.
  for (int i = 0; i < frames; ++i) ramp.push_back(static_cast<int16_t>(100 * i));
  return std::make_shared<AudioClip>("ramp", 1, std::move(ramp));
}

TEST(LoopRenderer, StepsThroughTheClipAtItsPitch) {
  struct Case {
    float pitch;
    std::vector<int16_t> left;
  };
  // A pitch of 0.5 lands between frames and yields averages such as 50. A pitch of 10 moves by 3
  // frames at a time, the highest step allowed.
  const Case cases[] = {{1.0f, {0, 100, 200, 300, 400}},
                        {2.0f, {0, 200, 400, 600, 800}},
                        {0.5f, {0, 50, 100, 150, 200}},
                        {10.0f, {0, 300, 600, 900, 1200}}};  // held to the highest pitch
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    LoopRenderer r(Ramp(50));
    r.SetPitch(c.pitch);
    std::vector<int16_t> out(10);
    r.Render(out.data(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(c.left[i], out[2 * i]);
      EXPECT_EQ(c.left[i], out[2 * i + 1]);  // mono goes to both sides
    }
  }
}

TEST(LoopRenderer, GoesRoundTheLoopAndKeepsItsPlaceAcrossCalls) {
  LoopRenderer r(Ramp(4));  // 0 100 200 300
  std::vector<int16_t> out(2 * 3);
  r.Render(out.data(), 3);
  // Changes the step but not the place: three frames at pitch 1 have left the position at 3.
  r.SetPitch(2.0f);
  r.Render(out.data(), 3);  // from position 3: 3, 5->1, 3
  EXPECT_EQ(300, out[0]);
  EXPECT_EQ(100, out[2]);
  EXPECT_EQ(300, out[4]);
}

TEST(LoopRenderer, InterpolatesAcrossTheSeamAndKeepsStereoSides) {
  // two frames: left 0, 400; right 1000, -1000
  auto clip = std::make_shared<AudioClip>("pair", 2, AudioClip::Samples{0, 1000, 400, -1000});
  LoopRenderer r(clip);
  r.SetPitch(0.5f);
  std::vector<int16_t> out(2 * 4);
  r.Render(out.data(), 4);
  // The positions are 0, 0.5, 1 and 1.5. The last lies between the final frame and the first: left
  // (400 + 0) / 2 = 200, right (-1000 + 1000) / 2 = 0.
  const std::vector<int16_t> expected = {0, 1000, 200, 0, 400, -1000, 200, 0};
  EXPECT_EQ(expected, out);
}

}  // namespace
}  // namespace gw
