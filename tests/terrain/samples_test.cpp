// The two terrain samples, played as CI plays them: a bulldozer ramming a wall, and a bucket
// digging a trench into the terrain.
#include <gtest/gtest.h>

#include "app/run_binary.h"

namespace gw::test {
namespace {

TEST(TerrainSamples, TheBulldozerRamsItsWayThroughTheWall) {
  RunResult r = RunSample("wall_ram");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  EXPECT_EQ(32, lines[0]["children"]) << "the whole wall stands";
  // Every brick the blade met is gone; those beyond its ends still stand.
  EXPECT_LE(lines[1]["children"].get<int>(), 20);
  EXPECT_GT(lines[1]["children"].get<int>(), 0);
  EXPECT_GT(lines[2]["position"][2].get<double>(), 12.0) << "drove on through";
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
