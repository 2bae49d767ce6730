// Levels 7 and 15: the bed buttons come up only in the drop zone, so sand tipped anywhere else
// cannot empty the truck and leave the level unfinishable; the bed keys do nothing on the road.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/run_binary.h"

namespace gw::test {
namespace {

TEST(SandDropLevels, TheBedKeysDoNothingOnTheWayToTheZone) {
  for (int level : {7, 15}) {
    auto dir = FreshDir("gw_sand_road_" + std::to_string(level));
    const auto script = dir / "road.script";
    std::ofstream(script) << "at 1 call GameMangere.SkipCutScene\nat 2 press BedUp\nat 4 release BedUp\n"
                             "at 4 dump DumperToolWorking\nat 4.1 quit\n";
    RunResult r = RunGame("--headless --level " + std::to_string(level) + " --mode 0 --script " + script.string() +
                          " --data-dir " + dir.string());
    auto lines = JsonLines(r.out);
    ASSERT_EQ(1u, lines.size()) << r.out;
    EXPECT_EQ(0.0, lines[0]["fields"]["bedAngle"]) << level;
    EXPECT_EQ(true, lines[0]["fields"]["dumperSand"]["active"]) << "still loaded, level " << level;
  }
}

}  // namespace
}  // namespace gw::test
