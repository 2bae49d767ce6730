// Level 9 played through: four machines in turn are brought to the yard.
#include "scenarios/level_run.h"

namespace gw::test {
namespace {

class MachineRelay : public testing::TestWithParam<int> {};

TEST_P(MachineRelay, AutopilotWinsAndTheWinIsPaid) { ExpectFirstWinPaid(PlayLevel(9, GetParam()), 9, GetParam()); }

INSTANTIATE_TEST_SUITE_P(BothModes, MachineRelay, testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace gw::test
