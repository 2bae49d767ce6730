// The play scene's ground: one height field for both modes, drawn with the mode's look, and
// the excavator's mode switch moving that very terrain between layers 10 and 0.
#include <gtest/gtest.h>

#include <fstream>

#include "app/run_binary.h"

namespace gw::test {
namespace {

TEST(PlayGround, TheModeSwitchMovesTheShownTerrainInEitherMode) {
  const auto dir = FreshDir("gw_play_ground");
  const auto script = dir / "switch.script";
  std::ofstream(script) << "at 0.5 dump object /Environment/Ground\n"
                           "at 0.5 dump object /Environment/PlainEnv/GroundLook\n"
                           "at 0.5 dump object /Environment/SnowEnv/GroundLook\n"
                           "at 0.6 call GameMangere.ExxcavatorControlChange\n"
                           "at 0.7 dump object /Environment/Ground\n"
                           "at 0.8 call GameMangere.ExxcavatorControlChange\n"
                           "at 0.9 dump object /Environment/Ground\n"
                           "at 1 quit\n";
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    RunResult r = RunGame("--headless --level 10 --mode " + std::to_string(mode) + " --script " + script.string() +
                          " --data-dir " + dir.string());
    ASSERT_EQ(0, r.status);
    auto lines = JsonLines(r.out);
    ASSERT_EQ(5u, lines.size()) << r.out;
    EXPECT_EQ("terrain", lines[0]["tag"]);
    EXPECT_EQ(mode == 0, lines[1]["active"]) << "plain look";
    EXPECT_EQ(mode == 1, lines[2]["active"]) << "snow look";
    // Start: driving. The first switch hands over to the arm (layer 0), the second back (10).
    EXPECT_EQ(0, lines[3]["layer"]);
    EXPECT_EQ(10, lines[4]["layer"]);
  }
}

}  // namespace
}  // namespace gw::test
