// Snow shows in the snow mode only, and snow meant for the top of a stack only on its top block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/level_keys.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"
#include "test_world.h"

namespace gw::test {
namespace {

// Two bricks stacked and one beside them, each with a cap of snow on its top face.
const char* kStack = R"json({"objects": [
  {"name": "Low", "position": [0, 0.15, 0], "scale": [0.6, 0.3, 0.3], "components": [{"type": "BoxCollider"}],
   "children": [{"name": "Snow", "position": [0, 0.55, 0], "components": [{"type": "SnowCover", "onTopOnly": true}]}]},
  {"name": "High", "position": [0, 0.45, 0], "scale": [0.6, 0.3, 0.3], "components": [{"type": "BoxCollider"}],
   "children": [{"name": "Snow", "position": [0, 0.55, 0], "components": [{"type": "SnowCover", "onTopOnly": true}]}]},
  {"name": "Beside", "position": [0.6, 0.15, 0], "scale": [0.6, 0.3, 0.3], "components": [{"type": "BoxCollider"}],
   "children": [{"name": "Snow", "position": [0, 0.55, 0], "components": [{"type": "SnowCover", "onTopOnly": true}]},
                {"name": "Always", "position": [0, 0.55, 0], "components": [{"type": "SnowCover"}]}]},
  {"name": "Zone", "position": [0.6, 0.45, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}]})json";

struct SnowCase {
  int mode;
  const char* shown;  // the caps shown after the first frame
};

class SnowCoverTest : public ::testing::TestWithParam<SnowCase> {
 protected:
  void SetUp() override { Prefs::Open(dir.path() / "prefs.sqlite"); }
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

TEST_P(SnowCoverTest, LiesOnTopInTheSnowModeOnly) {
  Prefs::SetInt(keys::kModeNo, GetParam().mode);
  TestWorld w;
  w.engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  ASSERT_EQ("", w.Load(kStack));
  w.Frames(2);
  std::string shown;
  for (const char* cap : {"/Low/Snow", "/High/Snow", "/Beside/Snow", "/Beside/Always"})
    if (GameObject::Find(cap)->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + cap;
  EXPECT_EQ(GetParam().shown, shown);
}

// A trigger above (a task zone) is no block: the cap beside the stack stays.
INSTANTIATE_TEST_SUITE_P(Modes, SnowCoverTest,
                         ::testing::Values(SnowCase{0, ""}, SnowCase{1, "/High/Snow /Beside/Snow /Beside/Always"}),
                         [](const auto& info) { return "mode" + std::to_string(info.param.mode); });

}  // namespace
}  // namespace gw::test
