/*
 * Plays three machine samples, each a scene with its own script, and checks the dumps they print
 * against the expected stages of the job. The dumps are read by index, so each test first asserts
 * their number and stops if the script and the checks no longer match.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace gw::test {
namespace {

using nlohmann::json;

TEST(DumperTippingSample, TheBedTipsStopsOnReleaseAndDrainsOnTheWayDown) {
  RunResult r = RunSample("dumper_tipping");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(7u, lines.size()) << r.out;
  EXPECT_EQ(0.0, lines[0]["fields"]["bedAngle"]);
  const double halfWay = lines[1]["fields"]["bedAngle"];
  EXPECT_GT(halfWay, 20.0) << "a second of the bed-up button";
  // The comparison is exact on purpose: once the button is released, the bed may not creep even by
  // a rounding step.
  EXPECT_EQ(halfWay, lines[2]["fields"]["bedAngle"]) << "let go: it stays";
  // Bed and bar reach their own end angles together, 28.65 and 47 degrees, in the same dump.
  EXPECT_NEAR(28.65, lines[3]["fields"]["bedAngle"].get<double>(), 1e-3) << "the top stop";
  EXPECT_NEAR(47.0, lines[3]["fields"]["barAngle"].get<double>(), 1e-3);
  EXPECT_EQ(true, lines[3]["fields"]["ActivateParticles"]);
  EXPECT_LT(lines[4]["fields"]["bedAngle"].get<double>(), 20.0) << "lowered";
  EXPECT_EQ(true, lines[5]["fields"]["dumperSandDummy"]["active"]) << "drained";
  EXPECT_EQ(false, lines[6]["activeSelf"]);
  // The y scale must end at 1176 - 497 = 679, give or take 0.5.
  EXPECT_NEAR(1176 - 497, lines[6]["localScale"][1].get<double>(), 0.5);
}

TEST(ForkliftLoadingSample, TheBarrelGoesOntoTheForkUpTheMastAndOntoTheBed) {
  RunResult r = RunSample("forklift_loading");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(8u, lines.size()) << r.out;
  EXPECT_EQ(false, lines[0]["fields"]["barrelsObject"]["active"]);
  EXPECT_EQ(true, lines[3]["activeSelf"]) << "picked up on the way";
  EXPECT_GT(lines[4]["localPosition"][2].get<double>(), 1.9) << "two seconds of fork-up";
  // One delivery makes the counter 1 and switches on the first place on the bed, index 0. The box
  // on the fork goes off in the same dump, so the load is never seen in both places.
  EXPECT_EQ(1, lines[5]["fields"]["counter"]);
  EXPECT_EQ(true, lines[5]["fields"]["BarrelsBoxPostion"][0]["active"]);
  EXPECT_EQ(false, lines[5]["fields"]["CementBox"]["active"]) << "off the fork";
  EXPECT_GT(lines[6]["position"][2].get<double>(), 6.0) << "at the dumper's side";
  EXPECT_EQ(true, lines[7]["activeSelf"]) << "the barrel stands on the bed";
}

TEST(BulldozerPushSample, TheLoweredBladeCountsAsLowAndPushesTheBlock) {
  RunResult r = RunSample("bulldozer_push");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(6u, lines.size()) << r.out;
  EXPECT_EQ(false, lines[0]["fields"]["shovelValueExact"]) << "raised";
  EXPECT_EQ(true, lines[3]["fields"]["shovelValueExact"]) << "lowered on the slider";
  // Index 2 is the distance along the push. Both positions come from the end of the run, so the
  // block must have moved and still be in front of the machine.
  const double block = lines[4]["position"][2], dozer = lines[5]["position"][2];
  EXPECT_GT(block, 15.0) << "pushed well on from 7 m";
  EXPECT_GT(block, dozer) << "ahead of the blade";
}

}  // namespace
}  // namespace gw::test
