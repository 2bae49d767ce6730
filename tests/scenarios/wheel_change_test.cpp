// Level 2 played through: the bulldozer drives to the garage bay and the wheel is changed.
#include "scenarios/level_run.h"

namespace gw::test {
namespace {

class WheelChange : public testing::TestWithParam<int> {};

TEST_P(WheelChange, AutopilotWinsAndTheWinIsPaid) { ExpectFirstWinPaid(PlayLevel(2, GetParam()), 2, GetParam()); }

INSTANTIATE_TEST_SUITE_P(BothModes, WheelChange, testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace gw::test
