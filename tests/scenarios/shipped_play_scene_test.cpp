// The shipped play scene hands the level setup every object and picture it switches: the task
// hint pictures, the fuel hint, the excavator control of the relay and the tyre-change wheel.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/run_binary.h"

namespace gw::test {
namespace {

// What one level must show two seconds after its cutscene is skipped: taskHint is the active state
// of /Canvas/Hint, fuelHint that of /Canvas/OilTask.
struct HintCase {
  int level;
  bool taskHint, fuelHint;
};

class ShippedPlayScene : public testing::TestWithParam<HintCase> {};

TEST_P(ShippedPlayScene, SetsEveryHintObjectAndShowsTheHintsOfItsLevel) {
  const HintCase& c = GetParam();
  auto dir = FreshDir("gw_hints_" + std::to_string(c.level));
  const auto script = dir / "hints.script";
  std::ofstream(script) << "at 1 call GameMangere.SkipCutScene\nat 3 dump LevelMangere\n"
                           "dump object /Canvas/Hint\ndump object /Canvas/OilTask\nat 3.1 quit\n";
  RunResult r = RunGame("--headless --level " + std::to_string(c.level) + " --mode 0 --script " + script.string() +
                        " --data-dir " + dir.string());
  auto lines = JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  const nlohmann::json& fields = lines[0]["fields"];

  for (const char* name : {"OilTask", "excavatorCtrlBtn"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fields[name].is_object()) << fields.dump();
    EXPECT_FALSE(fields[name].value("path", "").empty());
  }
  EXPECT_EQ("/Canvas/OilTask", fields["OilTask"]["path"]);
  // The tyre-change bay is built only where its level is played.
  for (const char* name : {"wheelObj", "wheelObjPosRot", "pushingWheelMan"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(c.level == 2, fields[name].is_object()) << fields.dump();
  }
  if (c.level == 2) {
    EXPECT_TRUE(fields["wheelObj"]["path"].get<std::string>().starts_with(fields["pushingWheelMan"]["path"].get<std::string>()))
        << "the wheel is the one the pushing worker brings";
  }
  std::set<std::string> pictures;
  for (const char* name : {"Bricks", "TyarChange", "PickingObject"}) {
    ASSERT_TRUE(fields[name].is_string()) << name << ": " << fields.dump();
    pictures.insert(fields[name].get<std::string>());
  }
  EXPECT_EQ(3u, pictures.size()) << "each job has its own picture";

  EXPECT_EQ(c.taskHint, lines[1]["active"]) << "the task hint";
  EXPECT_EQ(c.fuelHint, lines[2]["active"]) << "the fuel hint";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedPlayScene,
                         testing::Values(HintCase{1, false, false}, HintCase{2, true, false}, HintCase{3, true, false},
                                         HintCase{10, true, true}, HintCase{14, false, false}, HintCase{17, true, false}),
                         [](const testing::TestParamInfo<HintCase>& info) { return "Level" + std::to_string(info.param.level); });

// Level 9's relay: while the excavator is the machine, its tools are up without the ARM / DRIVE
// switch, so it is driven only. Sampled through the autopilot's whole run.
TEST(ShippedPlayScene, TheRelayExcavatorIsDrivenWithoutItsModeSwitch) {
  auto dir = FreshDir("gw_relay_switch");
  const auto script = dir / "relay.script";
  {
    // The inner block ends the stream's life, which writes out the script before the game reads
    // it.
    std::ofstream out(script);
    // Counts in tenths to keep the steps whole: 25 to 900 by 25 gives 36 samples, from 2.5 s to 90
    // s. Dividing by 10.0 matters, since 25 / 10 would give 2.
    for (int tenth = 25; tenth <= 900; tenth += 25)
      out << "at " << tenth / 10.0 << " dump object /Canvas/DrvCanvas/ExxcavatorAllTools\n"
          << "dump object /Canvas/DrvCanvas/ExxcavatorAllTools/ModeSwitch\n";
  }
  RunResult r = RunGame("--headless --autopilot --level 9 --mode 0 --script " + script.string() + " --data-dir " +
                        dir.string());
  int excavatorSamples = 0;
  const nlohmann::json* tools = nullptr;
  for (const nlohmann::json& j : JsonLines(r.out)) {
    // The script dumps the tools just before their mode switch, so this holds the state belonging
    // to the next ModeSwitch line. The pointer goes into the list being looped over and is not
    // used after the loop.
    if (j.value("name", "") == "ExxcavatorAllTools") tools = &j;
    // A switch sampled while the tools are down says nothing about the excavator, so only samples
    // with active tools are judged.
    if (j.value("name", "") != "ModeSwitch" || !tools || !(*tools)["active"].get<bool>()) continue;
    ++excavatorSamples;
    EXPECT_EQ(false, j["active"]) << "the mode switch shows beside the relay excavator's tools";
  }
  // Without a single sample the loop would check nothing and the test would pass for no reason.
  EXPECT_GT(excavatorSamples, 0) << "the excavator never came: " << r.out;
  EXPECT_EQ(0, r.status) << "the relay is won";
}

}  // namespace
}  // namespace gw::test
