// Whole delivery levels played headless by the autopilot, through player inputs only.
#include "level_run.h"

namespace gw::test {
namespace {

struct LevelCase {
  int level;
  // Must be 0 or 1: ExpectFirstWinPaid finds the other mode's counter as 1 - mode and expects it
  // to be still 0.
  int mode;
};

class DeliveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DeliveryLevel, AutopilotWinsAndTheWinIsPaid) {
  const LevelCase& c = GetParam();
  ExpectFirstWinPaid(PlayLevel(c.level, c.mode), c.level, c.mode);
}

INSTANTIATE_TEST_SUITE_P(BothModes, DeliveryLevel,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{1, 1}, LevelCase{4, 0}, LevelCase{4, 1},
                                           LevelCase{12, 0}, LevelCase{12, 1}, LevelCase{13, 0}, LevelCase{13, 1},
                                           LevelCase{18, 0}, LevelCase{18, 1}),
                         [](const auto& info) {
                           // gtest needs a unique name for each case, and each level is listed
                           // twice, so the mode is part of the name: LevelCase{12, 1} becomes
                           // Level12Mode1.
                           return "Level" + std::to_string(info.param.level) + "Mode" + std::to_string(info.param.mode);
                         });

}  // namespace
}  // namespace gw::test
