#pragma once
// One level played headless by the autopilot: its report line and the store it leaves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/run_binary.h"

namespace gw::test {

struct LevelRun {
  int status = -1;
  nlohmann::json report, prefs;
  std::string out;
};

inline LevelRun PlayLevel(int level, int mode) {
  auto dir = FreshDir("gw_level_" + std::to_string(level) + "_" + std::to_string(mode));
  LevelRun run;
  RunResult r = RunGame("--headless --autopilot --print-prefs --level " + std::to_string(level) + " --mode " +
                        std::to_string(mode) + " --data-dir " + dir.string());
  run.status = r.status;
  run.out = r.out;
  for (const nlohmann::json& j : JsonLines(r.out)) {
    if (j.contains("won")) run.report = j;
    else if (j.contains("PlayLevelNumber")) run.prefs = j;
  }
  return run;
}

// A first win of a level below 20: won, 500 paid, the mode's counter opens the next level.
inline void ExpectFirstWinPaid(const LevelRun& run, int level, int mode) {
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(0, run.status) << run.report.dump();
  EXPECT_EQ(true, run.report["won"]) << run.report.dump();
  EXPECT_EQ(level, run.report["level"]);
  EXPECT_EQ(mode, run.report["mode"]);
  ASSERT_TRUE(run.prefs.is_object()) << run.out;
  EXPECT_EQ(500, run.prefs.value("GameCash", 0));
  EXPECT_EQ(1, run.prefs.value("UnLockLevel" + std::to_string(mode), 0));
  EXPECT_EQ(0, run.prefs.value("UnLockLevel" + std::to_string(1 - mode), 0));
}

}  // namespace gw::test
