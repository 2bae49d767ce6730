/*
 * Plays a sample in which a truck under held throttle drives through a trigger zone. The first two
 * dumps show the zone's script before and after the entry, and the third shows where the truck
 * ended up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "run_binary.h"

namespace gw::test {
namespace {

using nlohmann::json;

TEST(VehicleTriggerSample, HeldThrottleDrivesTheTruckIntoTheZone) {
  RunResult r = RunSample("vehicle_trigger");
  EXPECT_EQ(0, r.status);
  auto lines = JsonLines(r.out);
  ASSERT_EQ(3u, lines.size()) << r.out;
  EXPECT_EQ(false, lines[0]["fields"]["entered"]) << "standing short of the zone";
  EXPECT_EQ(true, lines[1]["fields"]["entered"]);
  EXPECT_EQ("Truck", lines[1]["fields"]["visitor"]);
  // The whole truck counts as one entry, however long it stays in contact with the zone.
  EXPECT_EQ(1, lines[1]["fields"]["entries"]);
  // Pressed at 1 s, the truck covers the 25 m to the zone within a few seconds.
  EXPECT_GT(lines[1]["fields"]["enteredAt"].get<double>(), 2.0);
  // With the throttle pressed at 1 s, the two limits allow a drive of one to seven seconds.
  EXPECT_LT(lines[1]["fields"]["enteredAt"].get<double>(), 8.0);
  const json& truck = lines[2];
  EXPECT_GT(truck["position"][2].get<double>(), 30.0) << "drove on through";
  EXPECT_LT(std::abs(truck["position"][0].get<double>()), 0.5) << "straight";
  EXPECT_LT(std::abs(truck["position"][1].get<double>()), 0.1) << "on its wheels";
}

}  // namespace
}  // namespace gw::test
