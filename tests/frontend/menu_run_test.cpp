#include <gtest/gtest.h>

#include "app/run_binary.h"

// The game as started with no scene: splash, menu, and on into the first level.
namespace gw::test {
namespace {

TEST(MenuRun, KeysAloneLeadFromTheSplashIntoLevelOne) {
  std::string script = std::string(GW_SOURCE_DIR) + "/tests/frontend/keys_to_level_one.script";
  // Ads would stand in the way of the keys (they are tested on their own).
  RunResult r = RunGame("--headless --ads empty --script " + script + " --data-dir " + FreshDir("gw_menu_keys").string());
  ASSERT_EQ(0, r.status) << r.out;
  std::vector<nlohmann::json> lines = JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  EXPECT_EQ("Mainmenu", lines[0]["name"]);
  EXPECT_EQ("gameplay", lines[1]["name"]);
  EXPECT_EQ(1, lines[2]["prefs"]["PlayLevelNumber"]);
  EXPECT_EQ(0, lines[2]["prefs"]["ModeNo"]);
}

}  // namespace
}  // namespace gw::test
