// The forklift and sand-drop levels played headless by the autopilot, through player inputs only.
#include "level_run.h"

namespace gw::test {
namespace {

struct LevelCase {
  int level;
  int mode;
};

class ToolLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ToolLevel, AutopilotWinsAndTheWinIsPaid) {
  const LevelCase& c = GetParam();
  ExpectFirstWinPaid(PlayLevel(c.level, c.mode), c.level, c.mode);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ToolLevel,
                         ::testing::Values(LevelCase{3, 0}, LevelCase{3, 1}, LevelCase{19, 0}, LevelCase{19, 1},
                                           LevelCase{7, 0}, LevelCase{7, 1}, LevelCase{15, 0}, LevelCase{15, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Mode" + std::to_string(info.param.mode);
                         });

}  // namespace
}  // namespace gw::test
