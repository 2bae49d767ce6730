// Whole delivery levels played headless by the autopilot, through player inputs only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/run_binary.h"

namespace gw::test {
namespace {

using nlohmann::json;

struct LevelCase {
  int level;
  int mode;
};

class DeliveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DeliveryLevel, AutopilotWinsAndTheWinIsPaid) {
  const LevelCase& c = GetParam();
  auto dir = FreshDir("gw_auto_" + std::to_string(c.level) + "_" + std::to_string(c.mode));
  RunResult r = RunGame("--headless --autopilot --print-prefs --level " + std::to_string(c.level) + " --mode " +
                        std::to_string(c.mode) + " --data-dir " + dir.string());
  json report, prefs;
  for (const json& j : JsonLines(r.out)) {
    if (j.contains("won")) report = j;
    else if (j.contains("PlayLevelNumber")) prefs = j;
  }
  ASSERT_TRUE(report.is_object()) << r.out;
  EXPECT_EQ(0, r.status) << report.dump();
  EXPECT_EQ(true, report["won"]) << report.dump();
  EXPECT_EQ(c.level, report["level"]);
  EXPECT_EQ(c.mode, report["mode"]);
  ASSERT_TRUE(prefs.is_object()) << r.out;
  EXPECT_EQ(500, prefs.value("GameCash", 0));
  EXPECT_EQ(1, prefs.value("UnLockLevel" + std::to_string(c.mode), 0)) << "a first win opens the next level";
  EXPECT_EQ(0, prefs.value("UnLockLevel" + std::to_string(1 - c.mode), 0)) << "the other mode keeps its own progress";
}

INSTANTIATE_TEST_SUITE_P(BothModes, DeliveryLevel,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{1, 1}, LevelCase{4, 0}, LevelCase{4, 1},
                                           LevelCase{12, 0}, LevelCase{12, 1}, LevelCase{13, 0}, LevelCase{13, 1},
                                           LevelCase{18, 0}, LevelCase{18, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Mode" + std::to_string(info.param.mode);
                         });

}  // namespace
}  // namespace gw::test
