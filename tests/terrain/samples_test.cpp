// The two terrain samples, played as CI plays them: a bulldozer ramming a wall, and an excavator
// digging a trench into the terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/run_binary.h"

namespace gw::test {
namespace {

TEST(TerrainSamples, TheBulldozerRamsItsWayThroughTheWall) {
  RunResult r = RunSample("wall_ram");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(35u, lines.size()) << r.out;
  EXPECT_EQ(32, lines[0]["children"]) << "the whole wall stands";
  // The bricks the blade met are gone; the rest lie about as rubble or still stand.
  EXPECT_LT(lines[1]["children"].get<int>(), 32);
  EXPECT_GT(lines[1]["children"].get<int>(), 0);
  EXPECT_GT(lines[2]["position"][2].get<double>(), 12.0) << "drove on through";
  // Nothing is left hanging: a brick above the bottom row has a brick right under it.
  std::vector<nlohmann::json> left;
  for (size_t i = 3; i < lines.size(); ++i)
    if (!lines[i].contains("error")) left.push_back(lines[i]);  // the others were knocked and taken away
  for (const nlohmann::json& b : left) {
    const double x = b["position"][0], y = b["position"][1], z = b["position"][2];
    if (y < 0.35) continue;  // on the ground
    bool carried = false;
    for (const nlohmann::json& o : left) {
      const double dy = y - o["position"][1].get<double>();
      carried = carried || (dy > 0.2 && dy < 0.4 && std::abs(x - o["position"][0].get<double>()) < 0.6 &&
                            std::abs(z - o["position"][2].get<double>()) < 0.3);
    }
    EXPECT_TRUE(carried) << b["name"] << " (" << b["tag"] << ") hangs at " << y << " m";
  }
}

// The excavator's own arm, worked through its joystick axes, pulls the bucket through the yard.
TEST(TerrainSamples, TheExcavatorDigsATrenchOfDugEarthWithItsArm) {
  RunResult r = RunSample("trench_dig");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(4u, lines.size()) << r.out;
  // Three points along the pull, one 3 m beside it, one beyond the bucket's reach.
  const size_t kAlong = 3;
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[0]["fields"]["heights"][i].get<double>(), 0, 0.01) << "untouched yard";
    EXPECT_NEAR(lines[0]["fields"]["dugEarth"][i].get<double>(), 0, 0.01);
    const double h = lines[1]["fields"]["heights"][i], dug = lines[1]["fields"]["dugEarth"][i];
    if (i < kAlong) {
      EXPECT_LT(h, -0.3) << "the trench's floor";
      EXPECT_GT(h, -1.2) << "no deeper than the bucket went";
      EXPECT_GT(dug, 0.9) << "dug earth";
    } else {
      EXPECT_NEAR(h, 0, 0.01) << "the yard beside it";
      EXPECT_NEAR(dug, 0, 0.01);
    }
    // Lifting, swinging and tipping out dig nothing more.
    EXPECT_EQ(lines[3]["fields"]["heights"][i], lines[1]["fields"]["heights"][i]);
  }
  EXPECT_TRUE(lines[2]["fields"]["sandfill"]) << "the bucket came up full and pours";
}

}  // namespace
}  // namespace gw::test
