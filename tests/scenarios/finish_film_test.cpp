// Level 6 played through: the truck drives to the loading zone and the finish film ends the level.
#include "scenarios/level_run.h"

namespace gw::test {
namespace {

class FinishFilm : public testing::TestWithParam<int> {};

TEST_P(FinishFilm, AutopilotWinsAndTheWinIsPaid) { ExpectFirstWinPaid(PlayLevel(6, GetParam()), 6, GetParam()); }

INSTANTIATE_TEST_SUITE_P(BothModes, FinishFilm, testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace gw::test
