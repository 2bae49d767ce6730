// The steering buttons show which steering is in force.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/steering_choice_mark.h"
#include "platform/vehicle/steering_settings.h"
#include "test_world.h"

namespace gw::test {
namespace {

// The two flags give three steerings: with both false, the on-screen buttons are in force.
struct ChoiceCase {
  bool steeringWheel, accelerometer;
  const char* selected;
};

TEST(SteeringChoiceMark, OnlyTheButtonOfTheSteeringInForceIsLit) {
  for (ChoiceCase c : {ChoiceCase{true, false, "wheel"}, ChoiceCase{false, true, "tilt"},
                       ChoiceCase{false, false, "buttons"}}) {
    // A new world for each case, so no mark carries its lit state over from the case before.
    TestWorld w;
    SteeringChoiceMark* marks[3];
    const char* choices[3] = {"wheel", "tilt", "buttons"};
    for (int i = 0; i < 3; ++i) {
      GameObject* go = w.Create(choices[i]);
      go->AddComponent<Image>();
      marks[i] = go->AddComponent<SteeringChoiceMark>();
      marks[i]->choice = choices[i];
    }
    // The settings are static and the marks hold no link to them; the marks catch up with the new
    // values in the frame that follows.
    SteeringSettings::steeringWheel = c.steeringWheel;
    SteeringSettings::accelerometer = c.accelerometer;
    w.Frames(1);
    for (SteeringChoiceMark* m : marks) {
      bool lit = m->choice == c.selected;
      EXPECT_EQ(lit, m->selected()) << m->choice << " with " << c.selected << " in force";
      Color shown = m->GetComponent<Image>()->color;
      EXPECT_EQ(lit ? m->selectedColor : m->normalColor, shown) << m->choice;
    }
  }
  // Static settings outlive the world, so they are put back for the tests that run later.
  SteeringSettings::steeringWheel = SteeringSettings::accelerometer = false;
}

}  // namespace
}  // namespace gw::test
