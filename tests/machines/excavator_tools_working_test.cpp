/*
 * Tests how the excavator's sticks move its joints, and when they must not. Input axes are held
 * for a measured time in arm mode, and the kept joint angles are compared with the resting pose
 * plus speed times time; full deflection gives 25 degrees a second. Boom, stick and bucket stop at
 * both ends of their travel, while the swing turns on without end. Drive mode or an empty tank
 * freezes the arm together with the shared isShovelUp flag, which otherwise follows the bucket
 * angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "excavator_scene.h"

namespace gw::test {
namespace {

class ExcavatorArm : public ExcavatorScene {
 protected:
  void SetUp() override {
    ExcavatorScene::SetUp();
    Build();
    ArmMode();
  }
};

// The prefab's resting pose: boom 45°, stick 30°, bucket 20°.
struct StickCase {
  const char* axis;
  float value;
  // Names the joint field to read, so one test body serves all three joints.
  float ExcavatorToolsWorking::*angle;
  float expected;  // after 0.4 s
};

class ArmStick : public ExcavatorArm, public testing::WithParamInterface<StickCase> {};

// Speed follows the deflection: half a stick for 0.4 s gives 0.5 * 25 * 0.4 = 5 degrees, so the
// boom goes from 45 to 50. At 0.49 the stick is still in the dead zone and the joint keeps its
// resting angle.
TEST_P(ArmStick, MovesItsJointAtTheSpeedOfItsDeflectionAndNotInsideTheDeadZone) {
  const StickCase& c = GetParam();
  Hold(c.axis, c.value, 0.4);
  EXPECT_NEAR(arm->*c.angle, c.expected, 0.45);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmStick,
    testing::Values(StickCase{"Vertical1", 0.49f, &ExcavatorToolsWorking::bigArmAngle, 45},
                    StickCase{"Vertical1", -0.49f, &ExcavatorToolsWorking::bigArmAngle, 45},
                    StickCase{"Vertical1", 0.5f, &ExcavatorToolsWorking::bigArmAngle, 50},
                    StickCase{"Vertical1", -1, &ExcavatorToolsWorking::bigArmAngle, 35},
                    StickCase{"Vertical3", 1, &ExcavatorToolsWorking::smallArmAngle, 40},
                    StickCase{"Vertical3", -0.5f, &ExcavatorToolsWorking::smallArmAngle, 25},
                    StickCase{"Horizontal3", 0.5f, &ExcavatorToolsWorking::scoopToolAngle, 25},
                    StickCase{"Horizontal3", 0.49f, &ExcavatorToolsWorking::scoopToolAngle, 20},
                    StickCase{"Horizontal3", -1, &ExcavatorToolsWorking::scoopToolAngle, 10}));

TEST_F(ExcavatorArm, EachJointStopsAtBothEndsOfItsTravelAndIsPosedThere) {
  for (float v : {1.0f, -1.0f}) {
    Input::SetAxis("Vertical1", v);
    Input::SetAxis("Vertical3", v);
    Input::SetAxis("Horizontal3", v);
    // Eight seconds are worth 200 degrees at full speed, more than the longest travel of 125, so
    // all three joints are at a stop.
    w.Seconds(8);
    bool up = v > 0;
    EXPECT_FLOAT_EQ(arm->bigArmAngle, up ? 55 : 0);
    EXPECT_FLOAT_EQ(arm->smallArmAngle, up ? 118 : 0);
    EXPECT_FLOAT_EQ(arm->scoopToolAngle, up ? 125 : 0);
    // The joints read back the same angles (0 may read as a hair under 360).
    auto wrapped = [](float z) { return z > 180 ? z - 360 : z; };
    EXPECT_NEAR(wrapped(LocalZ(kBoom)), up ? 55 : 0, 0.01);
    EXPECT_NEAR(wrapped(LocalZ(kStick)), up ? 118 : 0, 0.01);
    EXPECT_NEAR(wrapped(LocalZ(kBucket)), up ? 125 : 0, 0.01);
  }
}

TEST_F(ExcavatorArm, TheSwingHasNoStop) {
  GameObject* deck = GameObject::Find("/Excavator/UpperStructure/Deck");
  Hold("Horizontal1", 1, 1.0);
  EXPECT_NEAR(deck->transform().eulerAngles().y, 25, 0.5) << "the house turns to the right about the vertical";
  // 14.4 s at 25 degrees a second is exactly one more turn of 360, which brings the house back to
  // the heading of 25.
  Hold("Horizontal1", 1, 14.4);  // 385° in all
  EXPECT_NEAR(deck->transform().eulerAngles().y, 25, 1.0);
}

struct UpCase {
  float bucket;
  bool up;
};
class BucketUp : public ExcavatorArm, public testing::WithParamInterface<UpCase> {};

TEST_P(BucketUp, TheBucketHoldsSandUpTo80Degrees) {
  // Written straight into the kept angle; with no stick held, the frame that follows works out the
  // flag from this value.
  arm->scoopToolAngle = GetParam().bucket;
  w.Frames(1);
  EXPECT_EQ(ExcavatorToolsWorking::isShovelUp, GetParam().up);
}

// The limit itself still counts as up: 80 holds and 80.1 does not.
INSTANTIATE_TEST_SUITE_P(Cases, BucketUp, testing::Values(UpCase{0, true}, UpCase{80, true}, UpCase{80.1f, false}, UpCase{125, false}));

TEST_F(ExcavatorArm, NothingMovesInDriveModeOrWithAnEmptyTankAndTheFlagIsKept) {
  // The call toggles between the two modes, so the second one below returns to the arm.
  gm->ExxcavatorControlChange();  // back to driving
  ASSERT_TRUE(gm->InDriveMode);
  arm->scoopToolAngle = 100;  // would read as tipped
  Hold("Vertical1", 1, 0.5);
  EXPECT_FLOAT_EQ(arm->bigArmAngle, 45);
  EXPECT_TRUE(ExcavatorToolsWorking::isShovelUp) << "frozen at its last value";

  gm->ExxcavatorControlChange();
  // Arm mode is on again here, so the empty tank alone has to keep the boom still.
  car->Health = 0;
  Hold("Vertical1", 1, 0.5);
  EXPECT_FLOAT_EQ(arm->bigArmAngle, 45);
  EXPECT_TRUE(ExcavatorToolsWorking::isShovelUp);
}

TEST_F(ExcavatorArm, ReadsTheFuelOfItsOwnDriveModelNotOfTheLastOneStarted) {
  GameObject* other = Make("OtherMachine");
  other->AddComponent<Rigidbody>();
  auto* empty = other->AddComponent<CarController>();
  empty->Health = 0;
  w.Frames(2);
  // Makes sure the shared instance really is the empty machine; otherwise the boom could move for
  // the wrong reason. It still goes down by 25 * 0.4 = 10 degrees to 35.
  ASSERT_EQ(CarController::instance, empty);
  Hold("Vertical1", -1, 0.4);
  EXPECT_NEAR(arm->bigArmAngle, 35, 0.45);
}

class ArmStartPose : public ExcavatorScene {};

TEST_F(ArmStartPose, AJointWrittenJustBelowZeroStartsAtZeroNotAtItsFarStop) {
  // Leaves out the first frame, so the pose can be changed before the arm reads its starting
  // angles.
  Build(true, 14, false);
  GameObject::Find(kBoom)->transform().SetLocalEulerAngles({0, 0, -0.001f});
  ASSERT_GT(LocalZ(kBoom), 359.9f);
  w.Frames(1);
  ArmMode();
  // The joint reads as about 359.999. Limited to the boom's travel of 0 to 55 without unwrapping,
  // it would start at 55.
  EXPECT_FLOAT_EQ(arm->bigArmAngle, 0);
  Hold("Vertical1", 1, 0.2);
  EXPECT_NEAR(arm->bigArmAngle, 5, 0.45);
}

}  // namespace
}  // namespace gw::test
