/*
 * Tests a forklift mast: the fork's travel, the chain and rollers that run with it, and the tilt
 * of the whole mechanism. The forklift finds its parts by name when it starts, so the fixture
 * builds the named children first and switches the truck on last. Lifting is driven through FokrUP
 * and FokrDown, which stay in force until called with false; tilting is driven by two input
 * buttons. Both motions stop once a limit is reached or passed, which is why the tests allow one
 * step beyond it.
 */
#include "machines/forklift.h"

#include <gtest/gtest.h>

#include "machine_world.h"
#include "platform/log_capture.h"
#include "platform/render/mesh_renderer.h"

namespace gw::test {
namespace {

// A forklift mast as the prefab builds it: the mechanism stands at 270 degrees, so its local z
// is up the mast; the fork starts low on it.
class Mast : public MachineWorld {
 protected:
  Forklift& Build(bool withFork = true) {
    lift = Make("Forklift", nullptr, false);
    mech = Make("Fork_Mechanism", lift);
    mech->transform().SetLocalEulerAngles({270, 0, 0});
    GameObject* chain = Make("ChainL", mech);
    auto* chainRenderer = chain->AddComponent<MeshRenderer>();
    chainRenderer->material = std::make_shared<Material>();
    chainRenderer->material->name = "Chain_steel";
    // A plain pointer for the tests to look through; the renderer's shared pointer owns the
    // material and keeps it alive.
    chainMaterial = chainRenderer->material.get();
    rollers = Make("Chain_Rollers", mech);
    if (withFork) {
      fork = Make("Fork", mech);
      // The z of 0.12 is what the forklift takes as the fork's lowest point; y is across the mast
      // and plays no part in the travel.
      fork->transform().localPosition = {0, -0.12f, 0.12f};
    }
    tip = Make("ForkTip", lift);
    forklift = lift->AddComponent<Forklift>();
    forklift->fork2 = tip;
    lift->SetActive(true);
    Steps(1);
    return *forklift;
  }
  float ForkZ() const { return fork->transform().localPosition.z; }

  GameObject *lift = nullptr, *mech = nullptr, *rollers = nullptr, *fork = nullptr, *tip = nullptr;
  Material* chainMaterial = nullptr;
  Forklift* forklift = nullptr;
};

TEST_F(Mast, FindsItsPartsByNameAndTakesTheForkStartAsItsLowestPoint) {
  Forklift& f = Build();
  EXPECT_EQ(&fork->transform(), f.fork.get());
  EXPECT_EQ(&mech->transform(), f.forkMechanism.get());
  EXPECT_EQ(&rollers->transform(), f.chainRollers.get());
  ASSERT_NE(nullptr, f.chainMat);
  EXPECT_EQ("Chain_steel", f.chainMat->name);
  EXPECT_FLOAT_EQ(0.12f, f.forkMaxDown);
  EXPECT_FLOAT_EQ(270, f.mechanismAngle);
  // The tip hangs under the truck and not under the fork, so sharing its position means that the
  // forklift has moved it there.
  EXPECT_NEAR(0, glm::distance(fork->transform().position(), tip->transform().position()), 1e-5f);
}

TEST_F(Mast, TheForkRisesOneUnitASecondAndStopsJustPastItsTop) {
  Forklift& f = Build();
  f.FokrUP(true);
  Seconds(1);
  EXPECT_NEAR(0.12f + 1.0f, ForkZ(), 1e-3f);
  EXPECT_LT(chainMaterial->mainTextureOffset.x, -0.99f) << "the chain runs with the fork";
  Seconds(3);
  EXPECT_GT(ForkZ(), Forklift::forkMaxUp);
  // At one unit a second a step is 0.02 long. A fork just short of the top still gets its full
  // step, so it may end up to that much above.
  EXPECT_LE(ForkZ(), Forklift::forkMaxUp + kStep + 1e-4f) << "at most one step past the top";
  EXPECT_NEAR(0, glm::distance(fork->transform().position(), tip->transform().position()), 1e-4f)
      << "the second fork object follows";
  f.FokrUP(false);
  f.FokrDown(true);
  // Four seconds are more than the travel needs, so the fork has been resting at its lower end for
  // a while.
  Seconds(4);
  EXPECT_LT(ForkZ(), f.forkMaxDown);
  EXPECT_GE(ForkZ(), f.forkMaxDown - kStep - 1e-4f) << "at most one step under the start";
}

TEST_F(Mast, BothButtonsHeldMoveTheForkUpAndDownInTheSameStep) {
  Forklift& f = Build();
  f.FokrUP(true);
  Seconds(0.5f);
  const float z = ForkZ();
  // The up button is still held, so each step now adds and takes off the same distance.
  f.FokrDown(true);
  Seconds(0.5f);
  EXPECT_NEAR(z, ForkZ(), 1e-4f);
}

TEST_F(Mast, TheRollersTurnAFixedSixDegreesPerStep) {
  Forklift& f = Build();
  f.FokrUP(true);
  Steps(5);
  // Five steps of 6 degrees give 30. That stays well under 90, beyond which a pitch read back from
  // a rotation no longer matches the turn made.
  EXPECT_NEAR(30, rollers->transform().localEulerAngles().x, 1e-3f);
}

// The mast stands at the pitch singularity, where reading the angle back is unreliable; the kept
// angle walks the 270..275 range and back without jumping.
TEST_F(Mast, TheMastTiltsWithinItsRangeOnTheTiltControls) {
  Forklift& f = Build();
  const Vector3 upright = mech->transform().TransformDirection({0, 0, 1});
  Input::SetButton("ForkTiltIn", true);
  Seconds(1);
  EXPECT_NEAR(272, f.mechanismAngle, 0.05f) << "2 degrees a second";
  // Five seconds in all would reach 270 + 10 = 280 without a limit. The tilt ends at 275 or less
  // than one step of 0.04 above it.
  Seconds(4);
  EXPECT_GE(f.mechanismAngle, 275.0f);
  EXPECT_LT(f.mechanismAngle, 275.0f + 2 * kStep + 1e-4f);
  const Vector3 tilted = mech->transform().TransformDirection({0, 0, 1});
  // Measures the tilt as the angle between the mast's direction before and after, taken from their
  // dot product, so it does not depend on reading back an angle near the singularity.
  EXPECT_NEAR(f.mechanismAngle - 270, glm::degrees(std::acos(glm::dot(upright, tilted))), 0.01f);
  EXPECT_GT(tilted.z, 0) << "the mast leans forward";
  Input::SetButton("ForkTiltIn", false);
  Input::SetButton("ForkTiltOut", true);
  // The way back of about 5 degrees takes 2.5 s, so the lower limit is reached well within these
  // six.
  Seconds(6);
  EXPECT_LE(f.mechanismAngle, 270.0f);
  EXPECT_GT(f.mechanismAngle, 270.0f - 2 * kStep - 1e-4f);
}

TEST_F(Mast, AMastWithoutAForkLogsOnceAndStaysStill) {
  // Capturing starts before the build, so a report made during start-up is counted too.
  LogCapture log;
  Forklift& f = Build(false);
  f.FokrUP(true);
  Seconds(1);
  int reports = 0;
  // Each line holding the text adds 1. After a second of steps with the button held, a total of 1
  // shows that the report is not repeated per step.
  for (const std::string& line : log.Lines()) reports += line.find("no \"Fork\"") != std::string::npos;
  EXPECT_EQ(1, reports);
  EXPECT_FLOAT_EQ(0, chainMaterial->mainTextureOffset.x);
}

}  // namespace
}  // namespace gw::test
