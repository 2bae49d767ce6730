// Level 14 played through: the excavator drives to the sand, the truck is brought in beside it,
// and two buckets dug and poured into its bed win the level.
#include "scenarios/level_run.h"

namespace gw::test {
namespace {

class TruckLoading : public testing::TestWithParam<int> {};

TEST_P(TruckLoading, AutopilotWinsAndTheWinIsPaid) { ExpectFirstWinPaid(PlayLevel(14, GetParam()), 14, GetParam()); }

INSTANTIATE_TEST_SUITE_P(BothModes, TruckLoading, testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace gw::test
