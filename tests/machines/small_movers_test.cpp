/*
 * Checks two small components: one walks a figure to a target and hands over a wheel on arrival,
 * the other writes a chosen centre of mass into its object's rigid body. Each test builds its
 * objects in code and then steps frames, because the results appear only as the world runs.
 */
#include <gtest/gtest.h>

#include "machines/com.h"
#include "machines/object_movement.h"
#include "platform/log_capture.h"
#include "platform/physics/box_collider.h"
#include "tasks/play_scene.h"

namespace gw::test {
namespace {

class SmallMovers : public PlayScene {
 protected:
  // The figure stays inactive until its animator, speed and target are in place. The animator is
  // left in anim for the test to read.
  ObjectMovement& Walker(Vector3 from, Vector3 to, float speed) {
    GameObject* target = Make("Target");
    target->transform().localPosition = to;
    GameObject* man = Make("Man", nullptr, false);
    man->transform().localPosition = from;
    anim = man->AddComponent<Animator>();
    auto* m = man->AddComponent<ObjectMovement>();
    m->speed = speed;
    m->targetPos = target;
    man->SetActive(true);
    return *m;
  }
  Animator* anim = nullptr;
};

TEST_F(SmallMovers, TheFigureWalksAtItsSpeedAndStopsWalkingAtTheTarget) {
  ObjectMovement& m = Walker({0, 0, 0}, {0, 0, 3}, 1.5f);
  w.Frames(1);
  EXPECT_TRUE(anim->GetBool("walk")) << "sets off walking";
  w.Seconds(1);
  EXPECT_NEAR(1.5f, m.transform()->position().z, 0.05f);
  EXPECT_TRUE(anim->GetBool("walk"));
  w.Seconds(1.5);
  // The remaining 1.5 m takes 1 s at this speed. Running 1.5 s and still finding exactly 3 shows
  // that the figure does not overshoot.
  EXPECT_FLOAT_EQ(3, m.transform()->position().z);
  EXPECT_FALSE(anim->GetBool("walk"));
}

TEST_F(SmallMovers, AFigureAlreadyAtItsTargetStopsOnTheFirstFrame) {
  Walker({2, 0, 2}, {2, 0, 2}, 1);
  w.Frames(1);
  EXPECT_FALSE(anim->GetBool("walk"));
}

TEST_F(SmallMovers, InTheWheelSceneTheArrivingFigureTakesTheWheel) {
  AddLevelSetup();
  GameObject* carry = Make("Carry");
  carry->transform().localPosition = {5, 1, 0};
  carry->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* wheel = Make("Wheel");
  setup->wheelObj = wheel;
  setup->wheelObjPosRot = carry;
  Walker({0, 0, 0}, {0.5f, 0, 0}, 2);
  // The walk of 0.5 m at 2 m/s takes 0.25 s, so at 0.1 s the figure is still under way.
  w.Seconds(0.1);
  EXPECT_EQ(nullptr, wheel->transform().parent()) << "on the way: not yet, and not without the push";
  setup->pushingManActive = true;
  w.Seconds(0.5);
  EXPECT_EQ(&carry->transform(), wheel->transform().parent());
  EXPECT_NEAR(0, glm::distance(Vector3(5, 1, 0), wheel->transform().position()), 1e-4f);
  EXPECT_NEAR(90, wheel->transform().eulerAngles().y, 1e-3f);
}

TEST_F(SmallMovers, CentreOfMassGoesWhereTheDesignerPutIt) {
  GameObject* go = Make("Machine", nullptr, false);
  auto* body = go->AddComponent<Rigidbody>();
  go->AddComponent<BoxCollider>();
  go->AddComponent<COM>()->com = {0, -0.4f, 0.2f};
  go->SetActive(true);
  w.Frames(1);
  EXPECT_FALSE(body->automaticCenterOfMass);
  EXPECT_EQ(Vector3(0, -0.4f, 0.2f), body->centerOfMass);
}

TEST_F(SmallMovers, CentreOfMassWithoutABodyIsReportedAndSkipped) {
  LogCapture log;
  GameObject* go = Make("Figure", nullptr, false);
  COM* com = go->AddComponent<COM>();
  go->SetActive(true);
  // Several frames, so a report repeated each frame would push the count above one.
  w.Frames(3);
  EXPECT_EQ(nullptr, com->rb.get());
  int reports = 0;
  for (const std::string& line : log.Lines()) reports += line.find("no rigid body") != std::string::npos;
  EXPECT_EQ(1, reports);
}

}  // namespace
}  // namespace gw::test
