// The excavator's levels played headless by the autopilot, through player inputs only: the walls
// knocked down with the arm, the worker's walk for fuel, the parking.
#include "level_run.h"

namespace gw::test {
namespace {

class ExcavatorLevel : public ::testing::TestWithParam<int> {};

TEST_P(ExcavatorLevel, Level10IsWonAfterTheWorkerFetchedTheFuel) {
  const int mode = GetParam();
  LevelRun run = PlayLevel(10, mode);
  ExpectFirstWinPaid(run, 10, mode);
  // The 50 s of fuel run out on the way: the win needs the worker's walk for the can.
  ASSERT_TRUE(run.report.is_object());
  EXPECT_GT(run.report.value("simulatedSeconds", 0.0), 50.0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ExcavatorLevel, ::testing::Values(0, 1),
                         [](const auto& info) { return "Level10Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace gw::test
