// The bulldozer's levels played headless by the autopilot, through player inputs only: bushes
// (5, 16) and walls (17, 20) then parking, stones (8) and road blockers (11) into the zone.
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

class BulldozerLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  // The autopilot's report and the store at the end of the run.
  void Play(const LevelCase& c, json* report, json* prefs) {
    auto dir = FreshDir("gw_dozer_" + std::to_string(c.level) + "_" + std::to_string(c.mode));
    RunResult r = RunGame("--headless --autopilot --print-prefs --level " + std::to_string(c.level) + " --mode " +
                          std::to_string(c.mode) + " --data-dir " + dir.string());
    for (const json& j : JsonLines(r.out)) {
      if (j.contains("won")) *report = j;
      else if (j.contains("PlayLevelNumber")) *prefs = j;
    }
    ASSERT_TRUE(report->is_object()) << r.out;
    ASSERT_TRUE(prefs->is_object()) << r.out;
    EXPECT_EQ(0, r.status) << report->dump();
  }
};

TEST_P(BulldozerLevel, AutopilotWinsAndTheWinIsPaid) {
  const LevelCase& c = GetParam();
  json report, prefs;
  Play(c, &report, &prefs);
  EXPECT_EQ(true, report["won"]) << report.dump();
  EXPECT_EQ(c.level, report["level"]);
  EXPECT_EQ(500, prefs.value("GameCash", 0));
  EXPECT_EQ(1, prefs.value("UnLockLevel" + std::to_string(c.mode), 0)) << "a first win opens the next level";
  EXPECT_EQ(0, prefs.value("UnLockLevel" + std::to_string(1 - c.mode), 0));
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
  json report, prefs;
  Play(GetParam(), &report, &prefs);
  EXPECT_EQ(true, report["won"]) << report.dump();
  EXPECT_EQ(0, prefs.value("GameCash", 0));
  EXPECT_EQ(0, prefs.value("UnLockLevel" + std::to_string(GetParam().mode), 0));
  EXPECT_EQ(20, prefs.value("PlayLevelNumber", 0));
}

INSTANTIATE_TEST_SUITE_P(BothModes, FinalLevel, ::testing::Values(LevelCase{20, 0}, LevelCase{20, 1}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

}  // namespace
}  // namespace gw::test
