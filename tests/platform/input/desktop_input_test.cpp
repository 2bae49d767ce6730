/*
 * Feeds hand-made SDL events to a DesktopInput living in a test engine and reads the outcome
 * through the static Input functions. Send hands an event straight to HandleEvent, without SDL's
 * queue. Key and button states are checked after a frame has run, while axes and the pointer can
 * be read right after the event. Expected numbers rest on TestControls: a dead zone of 0.2, a look
 * speed of 0.01 and a scroll speed of 0.1.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input.h"
#include "platform/input/desktop_input.h"
#include "platform/screen.h"
#include "test_world.h"

namespace gw::test {
namespace {

using nlohmann::json;

// A fixed map, so the tests don't depend on the installed defaults. Vertical1 uses "-lefty"
// because SDL reports a stick pushed up as negative.
ControlsMap TestControls() {
  ControlsMap map;
  map.Apply(json::parse(R"({
    "deadZone": 0.2, "mouse": {"lookSpeed": 0.01, "scrollSpeed": 0.1},
    "buttons": {"Throttle": ["w", "pad:righttrigger"], "Pause": ["escape", "pad:start"]},
    "axes": {"Steer": {"negative": ["a"], "positive": ["d"], "pad": ["leftx"]},
             "Vertical1": {"negative": ["k"], "positive": ["i"], "pad": ["-lefty"]}}})"),
            "test.json");
  return map;
}

// The event starts zeroed and only the type, key symbol and repeat flag are filled in, so these
// must be enough for DesktopInput.
SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// Takes -1 to 1 and scales it to SDL's 16-bit range, dropping the fraction: 0.6 becomes 19660.
// That loss is one reason the axis checks allow a tolerance.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// The base is built first, so its engine exists when this initializer adds the subsystem. The
// unique_ptr is handed to the engine, and input is a plain pointer for sending events.
struct DesktopWorld : TestWorld {
  DesktopInput* input = engine.AddSubsystem(std::make_unique<DesktopInput>(TestControls()));
  void Send(const SDL_Event& e) { input->HandleEvent(e); }
};

TEST(DesktopInput, KeysReachInputByNameAndHoldTheirVirtualButtons) {
  DesktopWorld w;
  w.Send(KeyEvent(SDLK_w, true));
  w.Send(KeyEvent(SDLK_ESCAPE, true));
  w.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("escape"));
  EXPECT_TRUE(Input::GetButtonDown("Throttle"));
  EXPECT_TRUE(Input::GetButton("Pause"));
  w.Send(KeyEvent(SDLK_w, true, true));  // the key repeating changes nothing
  // The repeat and the release fall within one frame, and the release must still be seen. Escape
  // gets no key-up, so Pause stays held.
  w.Send(KeyEvent(SDLK_w, false));
  w.Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_TRUE(Input::GetButtonUp("Throttle"));
  EXPECT_TRUE(Input::GetButton("Pause"));
}

TEST(DesktopInput, AVirtualButtonStaysHeldWhileAnyOfItsInputsIs) {
  DesktopWorld w;
  w.Send(KeyEvent(SDLK_w, true));
  // The trigger goes down before the key comes up, so there is no moment at which Throttle has no
  // input.
  w.Send(PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f));
  w.Send(KeyEvent(SDLK_w, false));
  w.Frames(1);
  EXPECT_TRUE(Input::GetButton("Throttle")) << "the trigger still holds it";
  // 0.3 lies past the 0.2 dead zone yet lets go, so the dead zone is not what decides when a
  // trigger counts as pressed.
  w.Send(PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f));
  w.Frames(1);
  EXPECT_FALSE(Input::GetButton("Throttle")) << "a trigger counts past half way";
}

// Keys held and left stick position, followed by the axis values they should give.
struct AxisCase {
  const char* name;
  std::vector<SDL_Keycode> keys;
  float leftX, leftY;
  float steer, vertical1;
};

class DesktopAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(DesktopAxes, KeysAndSticksAddUpWithinTheRange) {
  const AxisCase& c = GetParam();
  DesktopWorld w;
  for (SDL_Keycode k : c.keys) w.Send(KeyEvent(k, true));
  w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, c.leftX));
  w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, c.leftY));
  // No frame runs between the events and these reads, so HandleEvent itself has to update the
  // axes.
  EXPECT_NEAR(c.steer, Input::GetAxis("Steer"), 1e-3);
  EXPECT_NEAR(c.vertical1, Input::GetAxis("Vertical1"), 1e-3);
}

// Past the dead zone the stick is stretched back to the full range: 0.6 gives (0.6 - 0.2) / (1 -
// 0.2) = 0.5. In KeyAgainstStick, leftY -0.6 is reversed to +0.5 and the k key adds -1, making
// -0.5. In KeyAndStickClamped, 1 + 1 is cut to 1.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopAxes,
                         ::testing::Values(AxisCase{"Nothing", {}, 0, 0, 0, 0},
                                           AxisCase{"LeftKey", {SDLK_a}, 0, 0, -1, 0},
                                           AxisCase{"BothKeysCancel", {SDLK_a, SDLK_d}, 0, 0, 0, 0},
                                           AxisCase{"InsideTheDeadZone", {}, 0.15f, -0.1f, 0, 0},
                                           AxisCase{"StickRescaledPastTheDeadZone", {}, 0.6f, 0, 0.5f, 0},
                                           AxisCase{"StickUpIsPositive", {}, 0, -1, 0, 1},
                                           AxisCase{"KeyAndStickClamped", {SDLK_d, SDLK_i}, 1, -1, 1, 1},
                                           AxisCase{"KeyAgainstStick", {SDLK_k}, 0, -0.6f, 0, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopInput, UnchangedInputsDoNotOverwriteWhatOnScreenControlsSet) {
  DesktopWorld w;
  Input::SetAxis("Steer", 0.7f);  // an on-screen wheel
  Input::SetButton("Throttle", true);  // an on-screen pedal
  w.Send(KeyEvent(SDLK_ESCAPE, true));
  // The stick's contribution goes from 0 to 0, which must not count as a change. Writing every
  // mapped value on each event would reset Steer from 0.7 to 0 and release Throttle.
  w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f));  // inside the dead zone: still 0
  w.Frames(1);
  EXPECT_FLOAT_EQ(0.7f, Input::GetAxis("Steer"));
  EXPECT_TRUE(Input::GetButton("Throttle"));
}

TEST(DesktopInput, AnUnpluggedControllerLetsGoOfEverything) {
  DesktopWorld w;
  w.Send(PadButton(7, SDL_CONTROLLER_BUTTON_START, true));
  w.Send(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 1));
  w.Frames(1);
  // These ASSERTs prove the controller was really holding both; otherwise the checks after
  // unplugging could pass without anything having been released.
  ASSERT_TRUE(Input::GetButton("Pause"));
  ASSERT_FLOAT_EQ(1, Input::GetAxis("Steer"));
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the joystick instance id here, the same id the button and axis events
  // carry. No button-up or centring event is sent, so removal alone has to let go.
  gone.cdevice.which = 7;
  w.Send(gone);
  w.Frames(1);
  EXPECT_FALSE(Input::GetButton("Pause"));
  EXPECT_FLOAT_EQ(0, Input::GetAxis("Steer"));
}

TEST(DesktopInput, LosingFocusReleasesHeldKeys) {
  DesktopWorld w;
  w.Send(KeyEvent(SDLK_w, true));
  w.Frames(1);
  // No key-up is sent for w; the focus event alone must release the key and the button it holds.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  w.Send(focus);
  w.Frames(1);
  EXPECT_FALSE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetButton("Throttle"));
}

TEST(DesktopInput, TheMouseMovesThePointerAndTheLookAxesForOneFrame) {
  DesktopWorld w;
  // dpiScale is shared by the whole program, so it is put back at the end. The checks in between
  // use EXPECT, which lets a failing test get that far.
  float savedDpi = Screen::dpiScale;
  Screen::dpiScale = 2;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  move.motion.xrel = 30;
  move.motion.yrel = -20;
  w.Send(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  w.Send(wheel);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 100;
  press.button.y = 50;
  w.Send(press);
  // The position is scaled (100 * 2, 50 * 2) but the motion is not: 30 * 0.01 = 0.3, where scaling
  // would give 0.6. SDL's y grows downwards, so yrel -20 becomes +0.2.
  EXPECT_EQ(Vector2(200, 100), Input::mousePosition()) << "window points to drawable pixels";
  EXPECT_FLOAT_EQ(0.3f, Input::GetAxis("Mouse X"));
  EXPECT_FLOAT_EQ(0.2f, Input::GetAxis("Mouse Y")) << "moving up looks up";
  EXPECT_FLOAT_EQ(0.2f, Input::GetAxis("Mouse ScrollWheel"));
  w.Frames(1);
  // SDL numbers the right button 3 while Input calls it 1, so the numbers have to be translated.
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FLOAT_EQ(0, Input::GetAxis("Mouse X")) << "motion is a per-frame amount";
  EXPECT_FLOAT_EQ(0, Input::GetAxis("Mouse ScrollWheel"));
  Screen::dpiScale = savedDpi;
}

TEST(DesktopInput, MouseEventsMadeUpFromTouchesAreLeftToTheUi) {
  DesktopWorld w;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  // SDL puts this id on mouse events it makes from touches. The rest is an ordinary left press, so
  // the id alone must cause it to be ignored.
  press.button.which = SDL_TOUCH_MOUSEID;
  press.button.button = SDL_BUTTON_LEFT;
  w.Send(press);
  w.Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace gw::test
