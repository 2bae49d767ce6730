/*
 * Checks the arithmetic of the drive chain in small pieces: engine power over speed, the split of
 * torque between axle entries, and the gearbox's shift rules. The first two are tables of cases,
 * each a pure input and its expected output. The gearbox tests set up a bare transmission or
 * controller by hand, call its methods or a single 0.02 s step, and read the fields left behind.
 * Where both are stepped, the gearbox goes before the engine, so the engine works after the wheel
 * side has been settled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "machines/car_controller.h"
#include "machines/torque_split.h"

namespace gw::test {
namespace {

struct PowerCase {
  float rpm, kw;
};
class EnginePower : public testing::TestWithParam<PowerCase> {};

TEST_P(EnginePower, ReadsBetweenTheTwoEntriesAroundTheSpeedAndHoldsPastTheTable) {
  drive::Engine engine;
  EXPECT_NEAR(engine.Power(GetParam().rpm), GetParam().kw, 1e-3);
}

// The first four cases lie on one line of 0.03 per rpm: 500 gives 15, 1500 gives 45, 2000 gives
// 60. At 9000 the result is the same 100 as at 6000, so the last entry is held and not extended.
INSTANTIATE_TEST_SUITE_P(Cases, EnginePower,
                         testing::Values(PowerCase{0, 0}, PowerCase{500, 15}, PowerCase{1500, 45}, PowerCase{2000, 60},
                                         PowerCase{4200, 97}, PowerCase{5500, 102.5f}, PowerCase{6000, 100},
                                         PowerCase{9000, 100}));

struct SplitCase {
  std::vector<bool> enabled;
  std::vector<float> rpms;
  std::vector<float> expected;  // of 1000
};
class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, TheSlowerEntryGetsMore) {
  std::vector<float> out = TorqueSplit(GetParam().enabled, GetParam().rpms, 1000);
  // Fatal on a mismatch, because the loop below indexes the expected values by the size of the
  // result.
  ASSERT_EQ(out.size(), GetParam().expected.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], GetParam().expected[i], 0.01) << i;
}

// For 100 and 300 the total is 400, so the first entry gets 1 - 100/400 = 0.75 of 1000 and the
// second 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, Split,
                         testing::Values(SplitCase{{true, false}, {100, 300}, {1000, 0}},        // one driven: all of it
                                         SplitCase{{true, true}, {0.5f, 300}, {500, 500}},       // one standing: even
                                         SplitCase{{true, true}, {100, 300}, {750, 250}},        // by 1 - rpm / total
                                         SplitCase{{true, true}, {-100, 300}, {750, 250}},       // speeds as magnitudes
                                         SplitCase{{false, false}, {100, 300}, {0, 0}}));

TEST(Gearbox, ARefusedShiftLeavesARunningShiftAlone) {
  CarController car;
  car.transmission.gear = 3;
  car.transmission.isShifting = true;
  car.transmission.shiftTimer = 0.1f;
  car.inputs.direction = 1;
  car.speed = car.velocity = 20;  // wants a higher gear
  car.transmission.Step(car, 0.02f);
  EXPECT_EQ(car.transmission.gear, 3);
  EXPECT_TRUE(car.transmission.isShifting) << "the torque cut runs its full time";
  EXPECT_FLOAT_EQ(car.transmission.toWheelTorque, 0);
}

TEST(Gearbox, ShiftsOneGearAtATimeAndNeverDownOutOfTheForwardGears) {
  drive::Transmission t;
  t.gear = 2;
  EXPECT_FALSE(t.ShiftDown());
  EXPECT_TRUE(t.ShiftUp());
  // Exactly 3 also shows that the refused shift down left the gear at 2.
  EXPECT_EQ(t.gear, 3);
  t.isDisabled = true;
  EXPECT_FALSE(t.ShiftUp());
  t.isDisabled = false;
  t.gear = 6;
  EXPECT_FALSE(t.ShiftUp()) << "top gear";
}

TEST(Gearbox, NoDrivenAxleLeavesTheEngineUncoupledNotBroken) {
  CarController car;
  car.axleInfos.resize(2);
  for (AxleInfo& a : car.axleInfos) {
    a.motor = false;
    // The axles do turn, so a zero engine speed below comes from neither being driven, not from
    // standing wheels.
    a.axleRpm = 300;
  }
  // With this count at zero, an average over the driven axles would divide by zero, and the result
  // would spread into the engine's fields.
  car.motorAxleCount = 0;
  car.transmission.gear = 2;
  car.inputs.direction = 1;
  car.transmission.Step(car, 0.02f);
  EXPECT_FLOAT_EQ(car.transmission.toEngineRpm, 0);
  car.engine.Step(car, 0.02f);
  EXPECT_TRUE(std::isfinite(car.engine.currentRpm));
  EXPECT_TRUE(std::isfinite(car.transmission.fromEngineTorque));
}

}  // namespace
}  // namespace gw::test
