/*
 * Feeds mouse events to an on-screen stick and reads back its vector and the two Input axes it is
 * bound to. A press inside the stick takes hold of it, moves then set a vector no longer than 1
 * that is written to the axes, and letting go or hiding the stick zeroes them. While it is not
 * held the flow is reversed and the stick shows what its axes say. Screen y grows downwards but
 * the stick's y grows upwards, hence the flipped signs.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

// A 200x200 stick centred at (640, 360): radius 100.
struct StickWorld : UiWorld {
  OnScreenJoystick* stick;
  GameObject* object;
  StickWorld() {
    GameObject* canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
    object = Create("Stick", canvas);
    object->AddComponent<UiRect>()->sizeDelta = {200, 200};
    stick = object->AddComponent<OnScreenJoystick>();
    stick->axisX = "Horizontal1";
    stick->axisY = "Vertical1";
  }
};

// The name becomes part of the gtest name, so it must be unique and free of spaces and
// punctuation.
struct DragCase {
  const char* name;
  Vector2 pointer;
  Vector2 expected;
};

class JoystickDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(JoystickDrag, WritesItsVectorToItsAxes) {
  StickWorld w;
  // The stick follows the pointer only once held, so each case presses at the centre, where the
  // vector is zero, and then moves.
  w.MouseDown(640, 360);
  w.MouseMove(GetParam().pointer.x, GetParam().pointer.y);
  Vector2 v = w.stick->inputVector();
  EXPECT_NEAR(GetParam().expected.x, v.x, 1e-4);
  EXPECT_NEAR(GetParam().expected.y, v.y, 1e-4);
  EXPECT_LE(glm::length(v), 1.0001f);
  EXPECT_NEAR(v.x, Input::GetAxis("Horizontal1"), 1e-6);
  EXPECT_NEAR(v.y, Input::GetAxis("Vertical1"), 1e-6);
}

// Offsets are divided by the radius of 100: (670, 400) is 30 right and 40 down, giving (0.3,
// -0.4). Beyond the rim the direction is kept and the length cut to 1: (1000, 0) is 360 right and
// 360 up, (3.6, 3.6), which becomes (0.70711, 0.70711).
INSTANTIATE_TEST_SUITE_P(Cases, JoystickDrag,
                         ::testing::Values(DragCase{"Centre", {640, 360}, {0, 0}},
                                           DragCase{"HalfRight", {690, 360}, {0.5f, 0}},
                                           DragCase{"FullUp", {640, 260}, {0, 1}},
                                           DragCase{"BeyondTheRimDown", {640, 600}, {0, -1}},
                                           DragCase{"FarDiagonal", {1000, 0}, {0.70711f, 0.70711f}},
                                           DragCase{"InsideDiagonal", {670, 400}, {0.3f, -0.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, LettingGoZeroesTheVectorAndTheAxes) {
  StickWorld w;
  // 60 right and 60 up of the centre: inside the radius, and neither axis is zero before the
  // release.
  w.MouseDown(700, 300);
  EXPECT_TRUE(w.stick->held());
  w.MouseUp(2000, 2000);  // released anywhere
  EXPECT_FALSE(w.stick->held());
  EXPECT_EQ(Vector2(0, 0), w.stick->inputVector());
  EXPECT_EQ(0, Input::GetAxis("Horizontal1"));
  EXPECT_EQ(0, Input::GetAxis("Vertical1"));
}

TEST(Joystick, HidingAHeldStickZeroesItsAxes) {
  StickWorld w;
  w.MouseDown(700, 300);
  ASSERT_NE(0, Input::GetAxis("Horizontal1"));
  // The button is still down and no release is sent. Input keeps the last value written, so
  // without the zeroing the axis would stay at 0.6.
  w.object->SetActive(false);
  EXPECT_EQ(0, Input::GetAxis("Horizontal1"));
  EXPECT_EQ(0, Input::GetAxis("Vertical1"));
}

TEST(Joystick, APressOutsideTheStickDoesNotMoveIt) {
  StickWorld w;
  w.MouseDown(100, 100);
  // The pointer now reaches the stick's top edge with the button down, but where the press began
  // decides who holds it.
  w.MouseMove(640, 260);
  EXPECT_FALSE(w.stick->held());
  EXPECT_EQ(Vector2(0, 0), w.stick->inputVector());
}

TEST(Joystick, UntouchedItFollowsItsAxesAsKeysSetThem) {
  StickWorld w;
  Input::SetAxis("Horizontal1", 1);
  Input::SetAxis("Vertical1", 1);
  Vector2 v = w.stick->inputVector();
  // (1, 1) is about 1.414 long, so each part is divided by that.
  EXPECT_NEAR(0.70711f, v.x, 1e-4) << "held to length 1";
  EXPECT_NEAR(0.70711f, v.y, 1e-4);
  w.MouseDown(640, 410);  // a finger takes over
  // The press replaces both axes: x drops from 1 to 0, and 50 below the centre gives y = -0.5.
  EXPECT_NEAR(0, w.stick->inputVector().x, 1e-6);
  EXPECT_NEAR(-0.5f, w.stick->inputVector().y, 1e-6);
}

}  // namespace
}  // namespace gw::test
