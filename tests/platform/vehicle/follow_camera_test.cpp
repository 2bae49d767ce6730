/*
 * Checks which machine the follow camera picks, which view it shows and where that view puts it.
 * CameraWorld holds the camera rig and records the camera's hook calls, and Machine builds a
 * tagged machine with the wanted view points. A test then steps frames, so that the camera finds
 * its target and moves, and reads the rig's transform or the text that Press returns. View
 * switches are compared as one string holding the view, the counter and the hooks in the order
 * they fired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/physics/physics_world.h"
#include "platform/time.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_views.h"
#include "test_world.h"

namespace gw::test {
namespace {

// Moves its object at a steady speed in the physics step, as a driven machine moves.
class SteadyMover : public Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  // Time::deltaTime is the length of the physics step here, so at 6 units a second and 50 steps a
  // second one call moves the object 0.12.
  void FixedUpdate() override { transform()->Translate(velocity * Time::deltaTime); }
};

struct CameraWorld : TestWorld {
  GameObject* rig = nullptr;
  FollowCamera* follow = nullptr;
  std::vector<std::string> hooks;  // hook calls since the last press

  CameraWorld() {
    rig = Create("DrvCam");
    follow = rig->AddComponent<FollowCamera>();
    follow->onDriverFigure = [this](bool shown) { hooks.push_back(shown ? "driver shown" : "driver hidden"); };
    follow->onOrbitCamera = [this](bool on) { hooks.push_back(on ? "orbit on" : "orbit off"); };
    follow->onHideOrbitHint = [this] { hooks.push_back("hint hidden"); };
  }

  // Builds a machine the camera can find by its "Player" tag. A view point that is not asked for
  // is left unset, which is how the camera knows the machine lacks that view. The hood is created
  // before the wheel, so with both present they are children 0 and 1; the ride-along test relies
  // on that order.
  GameObject* Machine(const std::string& name, bool hood, bool wheel, Vector3 at = {0, 0, 0}) {
    GameObject* m = Create(name);
    m->SetTag("Player");
    m->transform().SetPosition(at);
    auto* views = m->AddComponent<VehicleViews>();
    if (hood) {
      GameObject* h = Create("Hood", m);
      h->transform().localPosition = {0, 2, 1.5f};
      views->hoodView = &h->transform();
    }
    if (wheel) {
      GameObject* wv = Create("Wheel", m);
      wv->transform().localPosition = {1.2f, 0.4f, -1};
      // The yaw of 20 degrees sets the wheel view's rotation apart from the machine's own, so
      // copying the machine's rotation would not pass for copying the view point's.
      wv->transform().localRotation = QuatFromEuler({0, 20, 0});
      views->wheelView = &wv->transform();
    }
    return m;
  }

  // What the rig shows: the follow camera's view, or the free-look camera while it is off.
  std::string Shown() const {
    if (!follow->enabled()) return "orbit";
    switch (follow->view()) {
      case FollowCamera::View::Hood: return "hood";
      case FollowCamera::View::Wheel: return "wheel";
      default: return "chase";
    }
  }

  // Clears the hook list first, so the text holds just what this press caused. It calls SwitchView
  // directly, without the "View" button, and so needs no frame in between.
  std::string Press() {
    hooks.clear();
    follow->SwitchView();
    std::string s = Shown() + " " + std::to_string(follow->viewSwitchCounter);
    for (auto& h : hooks) s += ", " + h;
    return s;
  }
};

const char* kBackToChase = "chase 0, hint hidden, orbit off, driver shown";
const char* kToOrbit = "orbit 2, driver shown, orbit on";

struct CycleCase {
  const char* name;
  bool hood, wheel;
  std::vector<std::string> presses;  // one cycle, starting from the chase view
};

TEST(FollowCamera, ViewButtonCyclesThroughTheViewsTheMachineHas) {
  const CycleCase cases[] = {
      {"no hood, no wheel", false, false, {kToOrbit, kBackToChase}},
      {"hood only", true, false, {"hood 1, driver hidden", kToOrbit, kBackToChase}},
      {"wheel only", false, true, {"wheel 2", kBackToChase}},
      {"hood and wheel", true, true, {"hood 1, driver hidden", "wheel 2", kBackToChase}},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CameraWorld w;
    w.Machine("Machine", c.hood, c.wheel);
    w.Frames(1);
    // The second round starts from whatever state the first one left, which proves that the cycle
    // really closes: view, counter and hooks must all repeat.
    for (int round = 0; round < 2; ++round)
      for (const std::string& expected : c.presses) EXPECT_EQ(expected, w.Press());
  }
}

TEST(FollowCamera, CounterSetToSixReturnsToTheChaseViewOnTheNextPress) {
  CameraWorld w;
  w.Machine("Machine", true, false);
  w.Frames(1);
  EXPECT_EQ("hood 1, driver hidden", w.Press());
  // With a hood and no wheel the next press would normally go on to the free-look view. The value
  // 6 overrides that and sends it to the chase view with the counter back at 0.
  w.follow->viewSwitchCounter = 6;
  EXPECT_EQ(kBackToChase, w.Press());

  // From the free-look view, as a new machine is handed over: camera back on, counter 6.
  EXPECT_EQ("hood 1, driver hidden", w.Press());
  EXPECT_EQ(kToOrbit, w.Press());
  w.follow->SetEnabled(true);
  w.follow->viewSwitchCounter = 6;
  EXPECT_EQ(kBackToChase, w.Press());
  EXPECT_EQ("hood 1, driver hidden", w.Press());
}

TEST(FollowCamera, ViewButtonSwitchesOncePerPress) {
  CameraWorld w;
  w.Machine("Machine", true, true);
  w.Frames(1);
  Input::SetButton("View", true);
  w.Frames(3);  // held: one press
  EXPECT_EQ("hood", w.Shown());
  Input::SetButton("View", false);
  w.Frames(1);
  Input::SetButton("View", true);
  w.Frames(1);
  EXPECT_EQ("wheel", w.Shown());
  EXPECT_EQ(2, w.follow->viewSwitchCounter);
}

TEST(FollowCamera, FollowsThePlayerMachineUntilAskedToRetarget) {
  CameraWorld w;
  GameObject* first = w.Machine("First", false, false);
  w.Frames(2);
  EXPECT_EQ(first, w.follow->target());

  // The first machine is set aside and a new one takes the tag: the camera stays until asked.
  first->SetTag("Untagged");
  GameObject* second = w.Machine("Second", false, false, {50, 0, 0});
  w.Frames(2);
  EXPECT_EQ(first, w.follow->target());
  w.follow->Retarget();
  w.Frames(1);
  EXPECT_EQ(second, w.follow->target());
  // A new machine is cut to, not glided to: the camera is straight behind it.
  Vector3 behind = Vector3(50, 0, 0) - vec::forward * VehicleViews::kDefaultDistance + vec::up * VehicleViews::kDefaultHeight;
  // One frame after Retarget the camera must already be in place. A glide from the first machine,
  // 50 away, would still be far outside this tolerance.
  EXPECT_LT(glm::distance(behind, w.rig->transform().position()), 1e-4f);
}

TEST(FollowCamera, FindsTheTaggedMachineAgainWhenItsMachineIsDestroyed) {
  CameraWorld w;
  GameObject* first = w.Machine("First", false, false);
  w.Frames(1);
  first->SetTag("Untagged");
  GameObject* second = w.Machine("Second", false, false, {0, 0, 30});
  Destroy(first);
  w.Frames(2);
  EXPECT_EQ(second, w.follow->target());
}

TEST(FollowCamera, ChaseViewSitsBehindAndAboveLookingAtTheMachine) {
  CameraWorld w;
  GameObject* m = w.Machine("Machine", false, false, {10, 0, 5});
  m->transform().SetRotation(QuatFromEuler({0, 90, 0}));  // facing +x
  auto* views = m->GetComponent<VehicleViews>();
  views->distance = 6;
  views->height = 2;
  w.Frames(1);
  Vector3 cam = w.rig->transform().position();
  // Facing +x, behind means a smaller x: 10 - 6 = 4. The height of 2 goes on top of the machine's
  // y of 0, and z stays at 5.
  EXPECT_NEAR(4, cam.x, 1e-4f);
  EXPECT_NEAR(2, cam.y, 1e-4f);
  EXPECT_NEAR(5, cam.z, 1e-4f);
  // The camera aims at a point 1 above the machine's origin. A dot product over 0.9999 allows less
  // than one degree of error.
  Vector3 toMachine = glm::normalize(Vector3(10, 1, 5) - cam);
  EXPECT_GT(glm::dot(toMachine, w.rig->transform().forward()), 0.9999f);
}

TEST(FollowCamera, ChaseViewGlidesAfterTheMachineWithoutOvershoot) {
  CameraWorld w;
  GameObject* m = w.Machine("Machine", false, false);
  w.Frames(1);
  m->transform().SetPosition({0, 0, 10});
  const float goal = 10 - VehicleViews::kDefaultDistance;
  w.Frames(3);
  float z = w.rig->transform().position().z;
  EXPECT_GT(z, -VehicleViews::kDefaultDistance);
  EXPECT_LT(z, goal - 1);  // on the way, not there yet
  // At 60 frames a second this is three seconds of gliding. Each frame may only move the camera
  // closer to the goal and never past it, apart from rounding, and by the end it must be within
  // 0.01.
  for (int i = 0; i < 180; ++i) {
    w.Frames(1);
    float next = w.rig->transform().position().z;
    EXPECT_GE(next, z - 1e-5f);
    EXPECT_LE(next, goal + 1e-4f);
    z = next;
  }
  EXPECT_NEAR(goal, z, 1e-2f);
}

TEST(FollowCamera, ChaseViewStaysAboveTheMachineWithoutGroundBelow) {
  CameraWorld w;
  GameObject* m = w.Machine("Machine", false, false, {0, 4, 0});
  m->GetComponent<VehicleViews>()->height = -10;  // would put the camera under the machine
  w.Frames(1);
  // The chase point would be at y 4 - 10 = -6. The camera is held at least 0.5 above the machine's
  // own position instead, which gives 4.5.
  EXPECT_NEAR(4.5f, w.rig->transform().position().y, 1e-4f);
}

TEST(FollowCamera, ChaseViewStaysAboveGroundRisingBehindTheMachine) {
  // A block whose top (y 6) is above the chase point (y 3, 8 behind the machine).
  struct Case {
    const char* name;
    const char* block;
    float cameraY;
  };
  // Both blocks are 8 high and centred at y 2, so they reach up to y 6. Over static ground the
  // camera keeps 0.5 of clearance and ends at 6.5. The crate has the same shape but carries a
  // Rigidbody, so it is passed over and the camera stays at its normal height.
  const Case cases[] = {
      {"static ground", R"({"objects": [{"name": "Hill", "position": [0, 2, -8],
        "components": [{"type": "BoxCollider", "size": [10, 8, 4]}]}]})", 6.5f},
      {"a loose crate is not ground", R"({"objects": [{"name": "Crate", "position": [0, 2, -8],
        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [10, 8, 4]}]}]})",
       VehicleViews::kDefaultHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraWorld w;
    w.engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    ASSERT_EQ("", w.Load(c.block));
    w.Machine("Machine", false, false);
    w.Frames(3);
    EXPECT_NEAR(c.cameraY, w.rig->transform().position().y, 1e-3f);
  }
}

TEST(FollowCamera, HoodAndWheelViewsRideOnTheMachine) {
  for (bool wheel : {false, true}) {
    SCOPED_TRACE(wheel ? "wheel" : "hood");
    CameraWorld w;
    GameObject* m = w.Machine("Machine", true, true, {3, 0, 3});
    w.Frames(1);
    w.Press();
    if (wheel) w.Press();
    m->transform().SetPosition({20, 1, -4});
    m->transform().SetRotation(QuatFromEuler({0, 135, 0}));
    w.Frames(2);
    Transform& point = *m->transform().GetChild(wheel ? 1 : 0);
    EXPECT_LT(glm::distance(point.position(), w.rig->transform().position()), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before comparing.
    EXPECT_GT(std::abs(glm::dot(point.rotation(), w.rig->transform().rotation())), 0.99999f);
  }
}

TEST(FollowCamera, MachineMovedByPhysicsStepsIsFollowedSmoothlyEveryFrame) {
  // 60 frames a second over 50 physics steps: the view moves the same distance every frame.
  CameraWorld w;
  GameObject* m = w.Machine("Machine", true, false);
  auto* mover = m->AddComponent<SteadyMover>();
  w.Frames(1);
  w.Press();  // hood view: no glide in the way
  mover->velocity = {0, 0, 6};
  w.Frames(30);
  float z = w.rig->transform().position().z;
  for (int i = 0; i < 60; ++i) {
    w.Frames(1);
    float next = w.rig->transform().position().z;
    // Taken straight from the physics steps, the machine would move 0.12 in most frames and not at
    // all in the ten frames of each second that have no step. An even 0.1 per frame shows that the
    // camera follows a position smoothed between steps.
    EXPECT_NEAR(6.0f / 60.0f, next - z, 1e-3f) << "frame " << i;
    z = next;
  }
}

}  // namespace
}  // namespace gw::test
