// The two terrain samples, played as CI plays them: a bulldozer ramming a wall, and a bucket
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

TEST(TerrainSamples, TheBucketDigsATrenchOfDugEarth) {
  RunResult r = RunSample("trench_dig");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  EXPECT_NEAR(lines[0]["fields"]["surfaceHere"].get<double>(), 0, 0.01) << "untouched yard";
  // Down to the bucket's edge, 1 m under the yard, at the end of the trench.
  EXPECT_NEAR(lines[1]["fields"]["surfaceHere"].get<double>(), -1, 0.2);
  EXPECT_EQ(129, lines[2]["fields"]["xRes"]);
}

}  // namespace
}  // namespace gw::test
