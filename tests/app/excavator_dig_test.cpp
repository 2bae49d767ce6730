/*
 * Plays the excavator sample once and follows one load of sand through seven dumps taken in script
 * order: the probe under the ground, the bucket full, swung, tipped and emptied, then the final
 * poses of bucket and dumper. The checks depend on that order, so a dump added to the script
 * shifts the indices here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace gw::test {
namespace {

using nlohmann::json;

// A field that refers to an object is dumped as a nested object with its own "active" flag.
bool Active(const json& dump, const char* field) { return dump["fields"][field]["active"].get<bool>(); }

TEST(ExcavatorDigSample, TheArmDigsSandAndPoursItIntoTheDumperBed) {
  RunResult r = RunSample("excavator_dig");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(7u, lines.size()) << r.out;
  EXPECT_LT(lines[0]["position"][1].get<double>(), -0.1) << "the probe went under the ground";
  EXPECT_TRUE(Active(lines[1], "sand")) << "the curled bucket came up full";
  EXPECT_FALSE(Active(lines[1], "particles"));
  EXPECT_TRUE(Active(lines[2], "sand")) << "and kept it through the swing";
  EXPECT_TRUE(Active(lines[3], "particles")) << "tipped past 80 degrees it pours";
  EXPECT_TRUE(lines[3]["fields"]["sandfill"].get<bool>());
  EXPECT_FALSE(Active(lines[4], "sand")) << "two seconds later the bucket is empty";
  EXPECT_FALSE(lines[4]["fields"]["sandfill"].get<bool>());
  const json& bucket = lines[5];
  EXPECT_NEAR(bucket["localEulerAngles"][2].get<double>(), 125, 0.01) << "at its stop";
  const json& dumper = lines[6];
  // Poured from above the bed: the bucket's pin is over the bed and higher than its sides.
  EXPECT_NEAR(bucket["position"][0].get<double>(), dumper["position"][0].get<double>() - 1.5, 0.6);
  // Index 1 of a position is the height.
  EXPECT_GT(bucket["position"][1].get<double>(), 3.0);
}

}  // namespace
}  // namespace gw::test
