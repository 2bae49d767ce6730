/*
 * Tests the probe on the excavator's bucket: what it reports in the ground, when the bucket fills,
 * and how a tipped load pours out. Digging is done with real stick input until the probe is under
 * the surface, while the pouring tests set the bucket angle and the sand directly. A pour starts
 * when a loaded bucket is past its holding angle, runs for two seconds and then empties the
 * bucket. The digging flags and the instance pointer are static, so they must be reset when the
 * excavator is destroyed.
 */
#include <gtest/gtest.h>

#include "excavator_scene.h"

namespace gw::test {
namespace {

class DigProbe : public ExcavatorScene {
 protected:
  void SetUp() override {
    ExcavatorScene::SetUp();
    Build();
    ArmMode();
    probe = ExcavatorDiging::insance;
    // A failed fatal check in SetUp makes the test framework skip the test body, so no test goes
    // on with a null probe.
    ASSERT_NE(probe, nullptr);
  }
  // Bucket up in the air with sand in it.
  void Loaded() {
    // Well under the 80 degrees up to which the bucket counts as held up; the 100 in Tip is well
    // over it.
    arm->scoopToolAngle = 20;
    probe->sand->SetActive(true);
    w.Frames(1);
  }
  void Tip() {
    arm->scoopToolAngle = 100;
    w.Frames(1);
  }
  ExcavatorDiging* probe = nullptr;
};

TEST_F(DigProbe, FindsItsThreeChildrenInOrder) {
  EXPECT_EQ(probe->particles->name, "PourParticles");
  EXPECT_EQ(probe->toolColliders->name, "ToolColliders");
  EXPECT_EQ(probe->sand->name, "SandInBucket");
}

TEST_F(DigProbe, UnderTheGroundItDigsAtThePointAboveAndFillsAnUpBucket) {
  EXPECT_FALSE(ExcavatorDiging::isdigg) << "the bucket starts in the air";
  // At 25 degrees a second the boom goes from 45 to its stop at 0, and the stick from 30 to 30 +
  // 1.6 * 25 = 70.
  Hold("Vertical1", -1, 2.0);   // boom down
  Hold("Vertical3", 1, 1.6);    // stick out and down
  Vector3 at = GameObject::Find(kProbe)->transform().position();
  ASSERT_LT(at.y, -0.2f) << "the probe is under the surface";
  EXPECT_TRUE(ExcavatorDiging::isdigg);
  EXPECT_TRUE(ExcavatorDiging::isGrounded);
  // The hit point lies on the surface at y = 0, straight above the probe, and not at the probe's
  // own depth.
  EXPECT_NEAR(ExcavatorDiging::hitPoint.y, 0, 0.05);
  EXPECT_NEAR(ExcavatorDiging::hitPoint.x, at.x, 0.05);
  EXPECT_NEAR(ExcavatorDiging::hitPoint.z, at.z, 0.05);
  EXPECT_TRUE(probe->sand->activeSelf()) << "a bucket held up fills in the ground";

  Hold("Vertical1", 1, 2.2);  // lift it out
  EXPECT_FALSE(ExcavatorDiging::isdigg);
  EXPECT_FALSE(ExcavatorDiging::isGrounded);
  EXPECT_TRUE(probe->sand->activeSelf()) << "and keeps its load";
}

TEST_F(DigProbe, ATippedLoadedBucketPoursForTwoSecondsThenIsEmpty) {
  Loaded();
  Tip();
  EXPECT_TRUE(probe->particles->activeSelf());
  EXPECT_TRUE(probe->sandfill);
  // This check at 1.8 s and the next at 2.2 s enclose the two second end of the pour.
  w.Seconds(1.8);
  EXPECT_TRUE(probe->sand->activeSelf());
  EXPECT_TRUE(probe->sandfill);
  w.Seconds(0.4);
  EXPECT_FALSE(probe->sand->activeSelf());
  EXPECT_FALSE(probe->particles->activeSelf());
  EXPECT_FALSE(probe->sandfill);
}

TEST_F(DigProbe, TippingAnEmptyBucketDoesNothing) {
  Tip();
  w.Seconds(0.5);
  EXPECT_FALSE(probe->particles->activeSelf());
  EXPECT_FALSE(probe->sandfill);
}

TEST_F(DigProbe, OnePourEndsOnceSoTheNextLoadIsKept) {
  Loaded();
  Tip();
  w.Seconds(1.5);  // tipped all along: every frame asked for a pour
  arm->scoopToolAngle = 20;
  // 1.5 + 0.8 = 2.3 s after tipping, so the pour has ended although the bucket was raised again
  // before its time was up.
  w.Seconds(0.8);
  ASSERT_FALSE(probe->sand->activeSelf()) << "the first pour ended";
  probe->sand->SetActive(true);  // a new load, held up
  // Longer than a whole pour, so an extra stop queued by one of the tipped frames would have fired
  // by now.
  w.Seconds(3);
  EXPECT_TRUE(probe->sand->activeSelf()) << "no stale stop empties it";
  Tip();
  w.Seconds(2.2);
  EXPECT_FALSE(probe->sand->activeSelf()) << "its own pour does";
}

TEST_F(DigProbe, TheSharedFlagsEndWithTheExcavator) {
  Hold("Vertical1", -1, 2.0);
  Hold("Vertical3", 1, 1.6);
  // The flags must be set first, or finding them false after the destruction would prove nothing.
  ASSERT_TRUE(ExcavatorDiging::isdigg);
  ASSERT_TRUE(ExcavatorToolsWorking::isShovelUp);
  Engine::Get().Destroy(excavator);
  w.Frames(1);
  EXPECT_EQ(ExcavatorDiging::insance, nullptr);
  EXPECT_FALSE(ExcavatorDiging::isdigg);
  EXPECT_FALSE(ExcavatorDiging::isGrounded);
  EXPECT_FALSE(ExcavatorToolsWorking::isShovelUp);
  EXPECT_EQ(CarController::instance, nullptr);
}

}  // namespace
}  // namespace gw::test
