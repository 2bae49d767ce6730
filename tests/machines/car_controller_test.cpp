/*
 * Builds an excavator, drives it through its inputs and reads gears, torques, body state, fuel and
 * track texture after set times. A test calls Build() first, then writes car->inputs, which keep
 * their values until changed, runs frames and checks the result. ArmMode() and
 * ExxcavatorControlChange() switch between working the arm and driving. Many expectations are
 * ranges, because the motion comes out of the physics simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "excavator_scene.h"
#include "machines/game_controller.h"
#include "platform/physics/wheel_collider.h"

namespace gw::test {
namespace {

class DriveModel : public ExcavatorScene {
 protected:
  Rigidbody* body() { return excavator->GetComponent<Rigidbody>(); }
  std::vector<WheelCollider*> wheels() {
    std::vector<WheelCollider*> out;
    for (AxleInfo& a : car->axleInfos) out.insert(out.end(), {a.leftWheel.collider.get(), a.rightWheel.collider.get()});
    return out;
  }
};

TEST_F(DriveModel, StandingItGoesToNeutralAndWithThrottleClimbsOneGearAtATime) {
  Build();
  w.Seconds(0.5);
  EXPECT_EQ(car->transmission.gear, drive::Transmission::kNeutral);
  car->inputs.yAxis = 1;
  std::vector<std::pair<int, double>> shifts;
  // Records each gear change with its time. The list must read neutral + 1, neutral + 2 and so on,
  // so a skipped gear or a shift down fails.
  for (int i = 0; i < 60 * 12; ++i) {
    int before = car->transmission.gear;
    w.Frames(1);
    if (car->transmission.gear != before) shifts.push_back({car->transmission.gear, Time::time});
  }
  ASSERT_GE(shifts.size(), 2u) << "two travel speeds";
  for (size_t i = 0; i < shifts.size(); ++i) {
    EXPECT_EQ(shifts[i].first, drive::Transmission::kNeutral + 1 + static_cast<int>(i)) << "one gear at a time";
    if (i > 0) {
      EXPECT_GT(shifts[i].second - shifts[i - 1].second, 0.69) << "each shift blocks the next";
    }
  }
  EXPECT_GT(car->velocity, 4.0f);
  EXPECT_LT(car->velocity * 3.6f, 30.0f) << "an excavator, not a truck";
}

TEST_F(DriveModel, ReverseAgainstTheMotionBrakesFullyAndTakesReverseOnlyWhenSlow) {
  Build();
  car->inputs.yAxis = 1;
  w.Seconds(5);
  ASSERT_GT(car->velocity, 2.0f);
  car->inputs.yAxis = -1;
  w.Frames(2);
  EXPECT_TRUE(car->brake);
  EXPECT_FLOAT_EQ(car->brakeTorque, car->maxBrakeTorque);
  bool reverseEarly = false;
  // Reverse is asked for while the machine rolls forward. The gear may change only once the
  // velocity is below 0.4, so the loop looks at each frame up to the change and notes one made too
  // early.
  for (int i = 0; i < 60 * 6 && car->transmission.gear != drive::Transmission::kReverse; ++i) {
    w.Frames(1);
    if (car->transmission.gear == drive::Transmission::kReverse && car->velocity >= 0.4f) reverseEarly = true;
  }
  EXPECT_EQ(car->transmission.gear, drive::Transmission::kReverse);
  EXPECT_FALSE(reverseEarly);
  w.Seconds(3);
  EXPECT_LT(car->velocity, -0.5f) << "then it backs up";
}

TEST_F(DriveModel, AntiLockBrakingTreatsBothSidesAlike) {
  Build();
  car->inputs.yAxis = 1;
  w.Seconds(6);
  car->inputs.yAxis = 0;
  car->inputs.BreakPress = true;
  int checked = 0;
  for (int i = 0; i < 120; ++i) {
    w.Frames(1);
    for (AxleInfo& a : car->axleInfos) {
      float l = std::abs(a.leftWheel.collider->rpm()), r = std::abs(a.rightWheel.collider->rpm());
      // Torque is compared just where both wheels of an axle turn at nearly the same rate, since
      // wheels at different speeds may get different torque. The count makes sure enough pairs
      // were compared.
      if (std::abs(l - r) > 0.5f) continue;
      ++checked;
      EXPECT_FLOAT_EQ(a.leftWheel.brakeTorque, a.rightWheel.brakeTorque) << "rpm " << l << " at " << car->speed << " m/s";
    }
  }
  EXPECT_GT(checked, 50);
  EXPECT_LT(car->speed, 0.5f) << "and it stops";
}

TEST_F(DriveModel, TheBodyIsFixedOnlyWhenTheModeChangesAndAFinishFreezeStays) {
  Build();
  EXPECT_FALSE(body()->isKinematic) << "driving";
  ArmMode();
  w.Frames(2);
  EXPECT_TRUE(body()->isKinematic);
  gm->ExxcavatorControlChange();
  w.Frames(2);
  EXPECT_FALSE(body()->isKinematic);
  // From here the freeze comes from outside the drive model. Going to the arm and back must leave
  // it, so the model has to tell its own freeze from one it found.
  body()->isKinematic = true;  // the parking marker stops the machine
  w.Frames(5);
  EXPECT_TRUE(body()->isKinematic);
  ArmMode();
  w.Frames(2);
  gm->ExxcavatorControlChange();
  w.Frames(2);
  EXPECT_TRUE(body()->isKinematic) << "a freeze the arm did not make is not undone";
}

TEST_F(DriveModel, QAndESwitchTheSplitAndTheAntiLockOncePerPress) {
  Build();
  bool awd = car->awd, abs = car->abs;
  Input::SetKey("q", true);
  Input::SetKey("e", true);
  // Held for many steps, each key must flip its switch once; a flip per physics step would leave
  // the outcome to the step count.
  w.Seconds(0.5);  // many physics steps with the keys held
  Input::SetKey("q", false);
  Input::SetKey("e", false);
  w.Frames(2);
  EXPECT_EQ(car->awd, !awd);
  EXPECT_EQ(car->abs, !abs);
}

TEST_F(DriveModel, TheTrackTextureRunsWithTheDistanceCovered) {
  Build();
  auto material = Material::Load("excavator_track");
  float before = material->mainTextureOffset.y;
  w.Seconds(1);
  EXPECT_FLOAT_EQ(material->mainTextureOffset.y, before) << "standing still";
  car->inputs.yAxis = 1;
  w.Seconds(4);
  car->inputs.yAxis = 0;
  float z0 = excavator->transform().position().z;
  float o0 = material->mainTextureOffset.y;
  w.Seconds(0.5);
  float travelled = excavator->transform().position().z - z0;
  ASSERT_GT(travelled, 1.0f);
  // The offset is compared by its fraction, since it may wrap at 1; the added 10 keeps the
  // argument of fmod positive. At 1.54 repeats per unit, 2 units covered give 3.08 and so 0.08.
  float scrolled = std::fmod(material->mainTextureOffset.y - o0 + 10.0f, 1.0f);
  float expected = std::fmod(travelled * 1.54f, 1.0f);
  // Takes the shorter way round the circle, so 0.98 and 0.02 are 0.04 apart and not 0.96.
  EXPECT_NEAR(std::min(std::abs(scrolled - expected), 1 - std::abs(scrolled - expected)), 0, 0.08);
}

TEST_F(DriveModel, TheButtonsWriteTheCurrentDriveModelsInputs) {
  Build();
  GameObject* hud = Make("HUD");
  auto* buttons = hud->AddComponent<GameController>();
  EXPECT_EQ(GameController::instance, buttons);
  buttons->RacePressed();
  EXPECT_FLOAT_EQ(car->inputs.yAxis, 1);
  buttons->ReversePressed();
  EXPECT_FLOAT_EQ(car->inputs.yAxis, -1);
  buttons->ReverseRelease();
  EXPECT_FLOAT_EQ(car->inputs.yAxis, 0);
  buttons->LeftTurn();
  EXPECT_FLOAT_EQ(car->inputs.xAxis, -1);
  buttons->RightTurn();
  EXPECT_FLOAT_EQ(car->inputs.xAxis, 1);
  buttons->Turnreleased();
  EXPECT_FLOAT_EQ(car->inputs.xAxis, 0);
  buttons->BreakPressed();
  EXPECT_TRUE(car->inputs.BreakPress);
  buttons->BreakReleased();
  EXPECT_FALSE(car->inputs.BreakPress);
  Engine::Get().Destroy(excavator);
  w.Frames(1);
  buttons->RacePressed();  // no drive model: nothing to write, nothing breaks
  Engine::Get().Destroy(hud);
  w.Frames(1);
  EXPECT_EQ(GameController::instance, nullptr);
}

TEST_F(DriveModel, FullLockAtTopSpeedTurnsWithoutRollingOver) {
  for (float side : {-1.0f, 1.0f}) {
    Build();
    car->inputs.yAxis = 1;
    w.Seconds(6);
    car->inputs.xAxis = side;
    float tilt = 0, turned = 0;
    float last = excavator->transform().eulerAngles().y;
    for (int i = 0; i < 60 * 8; ++i) {
      w.Frames(1);
      Transform& t = excavator->transform();
      tilt = std::max(tilt, glm::degrees(std::acos(std::clamp(t.up().y, -1.0f, 1.0f))));
      float now = t.eulerAngles().y;
      // The yaw jumps at 360, so each change is folded into half a turn either way: from 359 to 1
      // counts as 2, not -358. That lets the sum pass a full turn.
      turned += std::remainder(now - last, 360.0f);
      last = now;
    }
    EXPECT_LT(tilt, 5.0f) << side;
    EXPECT_GT(std::abs(turned), 90.0f) << side;
    EXPECT_EQ(side < 0, turned < 0) << side;
    Engine::Get().DestroyAll();
  }
}

TEST_F(DriveModel, LandsBackOnItsTracksAfterADropAndItsFinishCameraLooksAtIt) {
  Build();
  excavator->transform().SetPosition({0, 8, 0});
  w.Seconds(4);
  Transform& t = excavator->transform();
  EXPECT_NEAR(t.position().y, 0.05f, 0.15f);
  EXPECT_GT(t.up().y, 0.999f) << "level";
  Transform* cam = t.Find("FinishCam");
  ASSERT_NE(cam, nullptr);
  EXPECT_FALSE(cam->gameObject()->activeSelf());
  // The camera should aim at a point 1.5 above the machine's origin; 0.98 allows about 11 degrees
  // off.
  Vector3 toMachine = glm::normalize(t.TransformPoint({0, 1.5f, 0}) - cam->position());
  EXPECT_GT(glm::dot(cam->forward(), toMachine), 0.98f);
}

class Fuel : public DriveModel {};

TEST_F(Fuel, InTheFuelLevelTheTankEmptiesAfter50sThenTheMachineStopsAndAsksOnce) {
  Build(true, 10);
  car->inputs.yAxis = 1;
  // The tank holds 50 and loses one unit a second in this level, so it still has some at 49.5 s
  // and is empty at 50.5 s.
  w.Seconds(49.5);
  EXPECT_FALSE(gm->FillFulePop->activeSelf());
  EXPECT_GT(car->speed, 2.0f);
  w.Seconds(1);
  EXPECT_TRUE(gm->FillFulePop->activeSelf());
  EXPECT_TRUE(gm->GamePause);
  for (WheelCollider* wheel : wheels()) EXPECT_FLOAT_EQ(wheel->motorTorque, 0) << "no drive left on the wheels";
  gm->FillFulePop->SetActive(false);
  w.Seconds(4);
  EXPECT_FALSE(gm->FillFulePop->activeSelf()) << "asked once";
  EXPECT_LT(glm::length(body()->velocity()), 0.3f) << "it has stopped";

  car->PlayerHealth(300);
  // The empty tank paused the game, so the pause is lifted by hand. Three seconds then take the
  // 300 down to 297.
  gm->GamePause = false;
  w.Seconds(3);
  EXPECT_GT(car->speed, 1.0f) << "refuelled, it drives again";
  EXPECT_NEAR(car->Health, 297, 0.1);

  // Half a unit runs out within the next second. The refuelling must have made the question ready
  // to be asked again.
  car->Health = 0.5f;
  w.Seconds(1);
  EXPECT_TRUE(gm->FillFulePop->activeSelf()) << "the second empty tank asks again";
}

TEST_F(Fuel, OtherLevelsBurnNone) {
  Build(true, 14);
  car->inputs.yAxis = 1;
  w.Seconds(3);
  EXPECT_FLOAT_EQ(car->Health, 50);
}

}  // namespace
}  // namespace gw::test
