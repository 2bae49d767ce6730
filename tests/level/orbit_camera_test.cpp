/*
 * Puts a FollowCamera and a MouseOrbitImproved on one rig, swaps the first for the second and
 * checks what the orbit camera takes over. A typical run creates a tagged machine, runs a frame so
 * the follow camera finds it, calls OrbitOn() and reads the target, the distance limits, the hint
 * and the rig's position. Input and Time are static, so a test sets them between frames and the
 * next frame acts on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/gameplay_controller.h"
#include "level/orbit_camera.h"
#include "platform/input.h"
#include "platform/log_capture.h"
#include "platform/time.h"
#include "platform/vehicle/follow_camera.h"
#include "test_world.h"

namespace gw::test {
namespace {

// The machine camera rig with the follow camera on the machine view and the orbit camera off.
struct OrbitWorld : TestWorld {
  GameMangere* gm = nullptr;
  GameObject* hint = nullptr;
  GameObject* rig = nullptr;
  FollowCamera* follow = nullptr;
  MouseOrbitImproved* orbit = nullptr;

  OrbitWorld() {
    gm = Create("GameController")->AddComponent<GameMangere>();
    hint = Create("OrbitHint");
    hint->SetActive(false);
    gm->orbitCamImg = hint;
    rig = Create("DrvCam");
    follow = rig->AddComponent<FollowCamera>();
    orbit = rig->AddComponent<MouseOrbitImproved>();
    orbit->SetEnabled(false);
  }
  // The tag makes the object a machine for the follow camera, so create it before the frame that
  // precedes OrbitOn(). The default place is about 3.6 from the origin, where the rig starts,
  // which matches none of the expected distances.
  GameObject* Machine(const std::string& name, Vector3 at = {3, 0, -2}) {
    GameObject* m = Create(name);
    m->SetTag("Player");
    m->transform().SetPosition(at);
    return m;
  }
  // What the view switch does when it hands over to the orbit camera.
  void OrbitOn() {
    // Both components steer the same rig, so one goes off before the other comes on.
    follow->SetEnabled(false);
    orbit->SetEnabled(true);
  }
  float CameraDistance(GameObject* m) const { return glm::distance(rig->transform().position(), m->transform().position()); }
  // Folds 340 to -20, so the pitch can be compared with limits on both sides of zero.
  float Pitch() const { return WrapAngle180(rig->transform().eulerAngles().x); }
};

bool Logged(const LogCapture& log, const std::string& line) {
  for (std::string l : log.Lines()) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    if (l == line) return true;
  }
  return false;
}

struct PresetCase {
  const char* name;
  float distance, distanceMin, distanceMax;
  const char* logLine;  // "" for none
};

TEST(MouseOrbitImproved, SwitchedOnItCirclesTheFollowedMachineAtItsPresetDistance) {
  const PresetCase cases[] = {
      {"Forklift", 15, 15, 15, "info ForkLift"},
      {"Bulldozer(Clone)", 20, 20, 20, ""},
      {"dumper truck(Clone)", 20, 20, 20, ""},
      {"Exxcavator 1(Clone)", 30, 30, 30, "info Excavator"},
      {"cement mixture(Clone)", 12, 10, 12, ""},
      {"Crane", 5, 0.5f, 15, ""},  // no preset: the construction values stay
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    OrbitWorld w;
    GameObject* m = w.Machine(c.name);
    w.Frames(1);
    // Capturing starts after the first frame, so only lines from the switch-on count.
    LogCapture log;
    w.OrbitOn();
    // No frame has run since OrbitOn(): target, preset and hint must be in place as soon as the
    // component is enabled.
    EXPECT_EQ(&m->transform(), w.orbit->target.get());
    EXPECT_EQ(c.distance, w.orbit->distance);
    EXPECT_EQ(c.distanceMin, w.orbit->distanceMin);
    EXPECT_EQ(c.distanceMax, w.orbit->distanceMax);
    EXPECT_TRUE(w.hint->activeSelf());
    EXPECT_EQ(Logged(log, "info ForkLift"), std::string(c.logLine) == "info ForkLift");
    EXPECT_EQ(Logged(log, "info Excavator"), std::string(c.logLine) == "info Excavator");
    w.Frames(1);
    EXPECT_NEAR(c.distance, w.CameraDistance(m), 1e-3f);
  }
}

struct ScrollCase {
  const char* name;
  float scroll;
  float distance;
};

TEST(MouseOrbitImproved, ScrollWheelMovesOnlyWithinTheMachinesRange) {
  // One unit of scroll is worth 5 units of distance: the crane goes from 5 to 5 - 0.5 * 5 = 2.5.
  // The mixer would go from 12 to 7 and stops at its minimum of 10. Where minimum and maximum are
  // equal the wheel has no effect.
  const ScrollCase cases[] = {
      {"Exxcavator 1(Clone)", 1, 30},  {"Exxcavator 1(Clone)", -1, 30}, {"Bulldozer(Clone)", 1, 20},
      {"cement mixture(Clone)", 1, 10}, {"cement mixture(Clone)", -1, 12}, {"Crane", 0.5f, 2.5f},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.scroll);
    OrbitWorld w;
    GameObject* m = w.Machine(c.name);
    w.Frames(1);
    w.OrbitOn();
    Input::SetAxis("Mouse ScrollWheel", c.scroll);
    w.Frames(1);
    // The axis keeps its value until set again, so without this the crane would move in a second
    // time.
    Input::SetAxis("Mouse ScrollWheel", 0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(c.distance, w.orbit->distance);
    EXPECT_NEAR(c.distance, w.CameraDistance(m), 1e-3f);
  }
}

TEST(MouseOrbitImproved, PitchStaysWithinItsLimitsWhateverTheInput) {
  for (float v : {-1.0f, 1.0f, 0.37f, -0.6f}) {
    SCOPED_TRACE(v);
    OrbitWorld w;
    w.Machine("Exxcavator 1(Clone)");
    w.Frames(1);
    w.OrbitOn();
    Input::SetAxis("Vertical", v);
    // The limits are checked after each frame, so a brief overshoot also fails. Positive input
    // lowers the pitch toward -20, negative input raises it toward 80.
    for (int i = 0; i < 120; ++i) {
      w.Frames(1);
      ASSERT_GE(w.Pitch(), -20 - 1e-3f);
      ASSERT_LE(w.Pitch(), 80 + 1e-3f);
    }
    EXPECT_NEAR(v < 0 ? 80 : -20, w.Pitch(), 1e-3f);  // pushed long enough, it rests on the limit
  }
}

TEST(MouseOrbitImproved, DraggingTheViewWithTheMouseTurnsItOnlyWhileTheButtonIsHeld) {
  OrbitWorld w;
  w.Machine("Bulldozer(Clone)");
  w.Frames(1);
  w.OrbitOn();
  w.Frames(1);
  float yaw = w.orbit->GetX(), pitch = w.Pitch();
  Input::SetAxis("Mouse X", 1);
  Input::SetAxis("Mouse Y", -1);
  w.Frames(2);
  EXPECT_FLOAT_EQ(yaw, w.orbit->GetX()) << "moving the mouse without a press is not a drag";
  Input::SetMouseButton(0, true);
  w.Frames(2);
  // A drag adds 120 * 0.02 = 2.4 degrees per frame with no distance factor, so two frames give
  // 4.8. The pitch gains the same from a Mouse Y of -1.
  EXPECT_NEAR(yaw + 2 * 120 * 0.02f, w.orbit->GetX(), 1e-3f);
  EXPECT_NEAR(pitch + 2 * 120 * 0.02f, w.Pitch(), 1e-3f) << "dragging down tilts the view down";
  Input::SetMouseButton(0, false);
  w.Frames(1);
  float after = w.orbit->GetX();
  w.Frames(2);
  EXPECT_FLOAT_EQ(after, w.orbit->GetX());
  Input::SetAxis("Mouse X", 0);
  Input::SetAxis("Mouse Y", 0);
}

TEST(MouseOrbitImproved, YawTurnsFasterTheFartherTheCameraIs) {
  // The step per frame is 120 * distance * 0.02: 36 degrees at the forklift's 15 and 72 at the
  // excavator's 30.
  const std::pair<const char*, float> cases[] = {{"Forklift", 120 * 15 * 0.02f}, {"Exxcavator 1(Clone)", 120 * 30 * 0.02f}};
  for (auto [name, step] : cases) {
    SCOPED_TRACE(name);
    OrbitWorld w;
    w.Machine(name);
    w.Frames(1);
    w.OrbitOn();
    w.Frames(1);
    float before = w.orbit->GetX();
    Input::SetAxis("Horizontal", 1);
    w.Frames(2);
    EXPECT_NEAR(before + 2 * step, w.orbit->GetX(), 1e-3f);
  }
}

TEST(MouseOrbitImproved, TargetSetInTheSceneStaysWithoutPresetOrHint) {
  OrbitWorld w;
  GameObject* crane = w.Create("Crane");
  w.Machine("Exxcavator 1(Clone)");
  // A target given before the first frame wins over the tagged excavator, whose preset would set
  // 30.
  w.orbit->target = &crane->transform();
  w.Frames(1);
  w.OrbitOn();
  w.Frames(1);
  EXPECT_EQ(&crane->transform(), w.orbit->target.get());
  EXPECT_EQ(5, w.orbit->distance);
  EXPECT_EQ(15, w.orbit->distanceMax);
  EXPECT_FALSE(w.hint->activeSelf());
  EXPECT_NEAR(5, w.CameraDistance(crane), 1e-3f);
}

TEST(MouseOrbitImproved, HintShowsForTwoAndAHalfSecondsOfRealTime) {
  OrbitWorld w;
  w.Machine("Bulldozer(Clone)");
  w.Frames(1);
  w.OrbitOn();
  Time::timeScale = 0;  // a paused game does not hold the hint up
  w.Seconds(2.4);
  EXPECT_TRUE(w.hint->activeSelf());
  w.Seconds(0.2);
  EXPECT_FALSE(w.hint->activeSelf());
}

TEST(MouseOrbitImproved, EachSwitchOnTakesTheMachineFollowedThen) {
  OrbitWorld w;
  GameObject* excavator = w.Machine("Exxcavator 1(Clone)");
  w.Frames(1);
  w.OrbitOn();
  EXPECT_EQ(30, w.orbit->distance);
  w.orbit->SetEnabled(false);
  EXPECT_EQ(nullptr, w.orbit->target.get());

  // With the old machine untagged, Retarget() is left with the forklift. The orbit camera dropped
  // its target when disabled, so enabling it asks again and loads the new preset.
  excavator->SetTag("Untagged");
  GameObject* forklift = w.Machine("Forklift", {0, 0, 40});
  w.follow->Retarget();
  w.orbit->SetEnabled(true);
  EXPECT_EQ(&forklift->transform(), w.orbit->target.get());
  EXPECT_EQ(15, w.orbit->distance);
}

TEST(MouseOrbitImproved, SwitchedOnBeforeAnyMachineExistsItWaitsQuietly) {
  OrbitWorld w;
  w.Frames(1);
  w.OrbitOn();
  w.Frames(10);
  EXPECT_EQ(nullptr, w.orbit->target.get());
  EXPECT_FALSE(w.hint->activeSelf());
  EXPECT_EQ(Vector3(0, 0, 0), w.rig->transform().position());
  EXPECT_EQ(w.orbit, MouseOrbitImproved::instance);
}

TEST(MouseOrbitImproved, ClampAngleFoldsOneTurnThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // Angles past a full turn are moved by one turn, once, before the clamp: -370 becomes -10, but
  // -720 only gets to -360. 350 isn't past a full turn, so it is clamped to 80 and not read as
  // -10.
  const Case cases[] = {
      {50, -20, 80, 50},      {90, -20, 80, 80},       {-30, -20, 80, -20},    {-370, -20, 80, -10},
      {370, -20, 80, 10},     {-400, -360, 360, -40},  {400, -360, 360, 40},   {-720, -1000, 1000, -360},
      {720, -1000, 1000, 360}, {350, -20, 80, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(c.expected, MouseOrbitImproved::ClampAngle(c.angle, c.min, c.max));
  }
}

}  // namespace
}  // namespace gw::test
