/*
 * Checks the vector a JoystickInput makes from its two named input axes. The tests write axis
 * values through Input and read the stick's vector back, sometimes without stepping a frame, since
 * it reflects a change at once. Values are capped at length one, and a stick on an inactive object
 * reads zero whatever its axes say.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/vehicle/joystick_input.h"
#include "test_world.h"

namespace gw::test {
namespace {

struct StickCase {
  float h, v;
  Vector2 expected;
};

TEST(JoystickInput, ReadsItsAxisPairAsAVectorNoLongerThanOne) {
  const StickCase cases[] = {
      {0, 0, {0, 0}},
      {0.5f, -0.3f, {0.5f, -0.3f}},
      {-1, 0, {-1, 0}},
      {0, 1, {0, 1}},
      {1, 1, {0.70710677f, 0.70710677f}},  // two keys at once: a full-length diagonal
      {-0.8f, 0.9f, glm::normalize(Vector2(-0.8f, 0.9f))},
  };
  TestWorld w;
  auto* stick = w.Create("WorkerJoyStick")->AddComponent<JoystickInput>();
  stick->horizontalAxis = "Horizontal1";
  stick->verticalAxis = "Vertical1";
  for (const StickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
    Input::SetAxis("Horizontal1", c.h);
    Input::SetAxis("Vertical1", c.v);
    w.Frames(1);
    Vector2 got = stick->vector();
    EXPECT_NEAR(c.expected.x, got.x, 1e-5f);
    EXPECT_NEAR(c.expected.y, got.y, 1e-5f);
    EXPECT_LE(glm::length(got), 1.0f + 1e-6f);
  }
}

TEST(JoystickInput, ReleasedOrHiddenStickReadsZero) {
  TestWorld w;
  GameObject* go = w.Create("Stick");
  auto* stick = go->AddComponent<JoystickInput>();
  Input::SetAxis("Horizontal", 0.4f);
  Input::SetAxis("Vertical", 0.6f);
  EXPECT_EQ(Vector2(0.4f, 0.6f), stick->vector());

  // The axes keep their values while the object is inactive, so the zero comes from the stick
  // itself, and the old reading returns as soon as it is active again.
  go->SetActive(false);
  EXPECT_EQ(Vector2(0, 0), stick->vector());
  go->SetActive(true);
  EXPECT_EQ(Vector2(0.4f, 0.6f), stick->vector());

  Input::SetAxis("Horizontal", 0);
  Input::SetAxis("Vertical", 0);
  EXPECT_EQ(Vector2(0, 0), stick->vector());
}

TEST(JoystickInput, EachStickHearsOnlyItsOwnAxes) {
  TestWorld w;
  // This stick keeps its default axis names, "Horizontal" and "Vertical".
  auto* look = w.Create("Look")->AddComponent<JoystickInput>();
  auto* arm = w.Create("Arm")->AddComponent<JoystickInput>();
  arm->horizontalAxis = "Horizontal3";
  arm->verticalAxis = "Vertical3";
  Input::SetAxis("Horizontal3", -0.5f);
  EXPECT_EQ(Vector2(0, 0), look->vector());
  EXPECT_EQ(Vector2(-0.5f, 0), arm->vector());
  Input::SetAxis("Vertical", 1);
  EXPECT_EQ(Vector2(0, 1), look->vector());
  EXPECT_EQ(Vector2(-0.5f, 0), arm->vector());
}

}  // namespace
}  // namespace gw::test
