// The bulldozer's levels played headless by the autopilot, through player inputs only: bushes
// (5, 16) and walls (17, 20) then parking, stones (8) and road blockers (11) into the zone.
#include <gtest/gtest.h>

#include "level_run.h"

namespace gw::test {
namespace {

struct LevelCase {
  int level;
  int mode;
};

class BulldozerLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BulldozerLevel, AutopilotWinsAndTheWinIsPaid) {
  const LevelCase& c = GetParam();
  ExpectFirstWinPaid(PlayLevel(c.level, c.mode), c.level, c.mode);
}

INSTANTIATE_TEST_SUITE_P(BothModes, BulldozerLevel,
                         ::testing::Values(LevelCase{5, 0}, LevelCase{5, 1}, LevelCase{16, 0}, LevelCase{16, 1},
                                           LevelCase{17, 0}, LevelCase{17, 1}, LevelCase{8, 0}, LevelCase{8, 1},
                                           LevelCase{11, 0}, LevelCase{11, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Mode" + std::to_string(info.param.mode);
                         });

class FinalLevel : public BulldozerLevel {};

// The last level shows the final panel instead of the pay, and there is no level after it.
TEST_P(FinalLevel, AutopilotWinsLevel20WithTheFinalPanel) {
  LevelRun run = PlayLevel(GetParam().level, GetParam().mode);
  ASSERT_TRUE(run.report.is_object()) << run.out;
  ASSERT_TRUE(run.prefs.is_object()) << run.out;
  EXPECT_EQ(0, run.status) << run.report.dump();
  EXPECT_EQ(true, run.report["won"]) << run.report.dump();
  EXPECT_EQ(0, run.prefs.value("GameCash", 0));
  EXPECT_EQ(0, run.prefs.value("UnLockLevel" + std::to_string(GetParam().mode), 0));
  EXPECT_EQ(20, run.prefs.value("PlayLevelNumber", 0));
}

INSTANTIATE_TEST_SUITE_P(BothModes, FinalLevel, ::testing::Values(LevelCase{20, 0}, LevelCase{20, 1}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

}  // namespace
}  // namespace gw::test
