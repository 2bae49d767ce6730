// A plain-mode level stays in daylight: the site seen from the machine is as bright after a minute
// and a half of play as it was at the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/render/png_read.h"
#include "run_binary.h"

namespace gw::test {
namespace {

// Mean brightness (0..255) of the band below the horizon, where the chase view shows the ground.
double GroundBrightness(const PixelImage& img) {
  double sum = 0;
  long n = 0;
  for (int y = img.height * 45 / 100; y < img.height * 75 / 100; ++y)
    for (int x = img.width / 50; x < img.width * 49 / 50; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      ++n;
    }
  return n ? sum / n : 0;
}

TEST(Daylight, TheGroundIsAsBrightAtNinetySecondsAsAtTwenty) {
  auto dir = FreshDir("gw_daylight");
  std::ofstream(dir / "shots.script") << "at 1 call GameMangere.SkipCutScene\nat 20 key F9\n";
  // The GL driver keeps a few allocations until exit, which a sanitizer's leak check cannot name
  // once the driver is unloaded; this test is about the light, not about those.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  RunResult r = RunGame("--headless --level 1 --mode 0 --seconds 90 --no-frame-limit --data-dir " + dir.string() + " --script " +
                        (dir / "shots.script").string() + " --screenshot " + (dir / "late.png").string());
  ASSERT_EQ(0, r.status) << r.out;
  PixelImage early = ReadPng(dir / "screenshot1.png"), late = ReadPng(dir / "late.png");
  ASSERT_GT(early.width, 0);
  ASSERT_GT(late.width, 0);
  double a = GroundBrightness(early), b = GroundBrightness(late);
  EXPECT_GT(a, 60) << "daylight at the start";
  EXPECT_LT(std::abs(b - a) / a, 0.10) << "at 20 s: " << a << ", at 90 s: " << b;
}

}  // namespace
}  // namespace gw::test
