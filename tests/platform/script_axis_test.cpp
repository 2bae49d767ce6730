/*
 * Checks that an axis set by a script is not overwritten by a visible on-screen stick bound to it,
 * and that an object dump gives angles from 0 to 360. The first test runs a parsed script as an
 * engine subsystem beside the UI, and the two meet in the static Input axes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input.h"
#include "platform/script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

TEST(ScriptAxis, AnAxisHoldsItsValueWhileAShownStickForItIsUntouched) {
  // Input outlives the world, so it is reset at both ends to keep values from crossing between
  // tests.
  Input::Reset();
  UiWorld w;
  GameObject* canvas = w.Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* object = w.Create("Stick", canvas);
  object->AddComponent<UiRect>()->sizeDelta = {200, 200};
  auto* stick = object->AddComponent<OnScreenJoystick>();
  stick->axisX = "Horizontal3";
  stick->axisY = "Vertical3";
  std::ostringstream out;
  w.engine.AddSubsystem(std::make_unique<ScriptRunner>(
      ScriptRunner::Parse("at 0.1 axis Vertical3 0.8\nat 2 axis Vertical3 0\n", nullptr), out));
  // 1.5 s lies between the commands at 0.1 and 2, leaving the stick many frames in which it could
  // have zeroed the axis. One more second passes the second command.
  w.Seconds(1.5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical3"), 0.8f);
  EXPECT_NEAR(stick->inputVector().y, 0.8f, 1e-6) << "the stick shows what the script holds";
  w.Seconds(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical3"), 0);
  Input::Reset();
}

TEST(ScriptDump, AnObjectsLocalAnglesComeInDegreesFrom0To360) {
  TestWorld w;
  GameObject* joint = w.Create("Joint");
  joint->transform().SetLocalEulerAngles({0, 0, -30});
  json dump = DumpObject(joint);
  ASSERT_TRUE(dump.contains("localEulerAngles")) << dump;
  // -30 + 360 = 330.
  EXPECT_NEAR(dump["localEulerAngles"][2].get<double>(), 330, 1e-3);
  EXPECT_NEAR(dump["localEulerAngles"][0].get<double>(), 0, 1e-3);
}

}  // namespace
}  // namespace gw::test
