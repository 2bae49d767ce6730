/*
 * Checks that a slider limits and rounds its value, follows the pointer or a virtual axis, and
 * tells its bindings about changes. SliderWorld puts the slider under a canvas and binds its
 * onValueChanged list to a recorder, so a test can compare the final value with the list of values
 * reported. Input arrives in three ways: a direct SetValue call, mouse events in screen pixels,
 * and an axis that needs simulated time to pass. Range and rounding are set on the fields before
 * the input arrives.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_call_recorder.h"
#include "platform/ui/ui_world.h"

namespace gw::test {
namespace {

// A 400x40 slider centred on the screen (x 440..840), reporting to a recorder.
struct SliderWorld : UiWorld {
  UiCallRecorder* rec;
  Slider* slider;
  SliderWorld() {
    rec = Create("Recorder")->AddComponent<UiCallRecorder>();
    GameObject* canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = Create("Slider", canvas);
    go->AddComponent<UiRect>()->sizeDelta = {400, 40};
    slider = go->AddComponent<Slider>();
    // The method is looked up by its registered name. The binding stores no argument of its own,
    // so Take receives the slider's new value.
    Binding b;
    b.target = rec;
    b.method = TypeRegistry::Of<UiCallRecorder>().FindMethod("Take");
    slider->onValueChanged.push_back(b);
  }
};

// start is written straight to the field and set goes through SetValue; reported tells whether
// that call should have reached the binding.
struct SetCase {
  const char* name;
  float minValue, maxValue;
  bool wholeNumbers;
  float start, set;
  float expected;
  bool reported;
};

class SliderSetValue : public ::testing::TestWithParam<SetCase> {};

TEST_P(SliderSetValue, ClampsRoundsAndReportsChanges) {
  const SetCase& c = GetParam();
  SliderWorld w;
  w.slider->minValue = c.minValue;
  w.slider->maxValue = c.maxValue;
  w.slider->wholeNumbers = c.wholeNumbers;
  // Writing the field calls no binding, which is why the unchanged cases can expect an empty list.
  w.slider->value = c.start;
  w.slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(c.expected, w.slider->value);
  if (c.reported) {
    ASSERT_EQ(1u, w.rec->values.size());
    EXPECT_FLOAT_EQ(c.expected, w.rec->values[0]) << "the binding gets the new value";
  } else {
    EXPECT_TRUE(w.rec->values.empty());
  }
}

// Limits and rounding come before the comparison with the old value: 2.2 rounds to 2 and 50 is cut
// to 10, both equal to their starts, so neither is reported.
INSTANTIATE_TEST_SUITE_P(Cases, SliderSetValue,
                         ::testing::Values(SetCase{"Inside", 0, 10, false, 0, 2.5f, 2.5f, true},
                                           SetCase{"AboveMax", 0, 10, false, 0, 12, 10, true},
                                           SetCase{"BelowMin", -20, 5, false, 0, -30, -20, true},
                                           SetCase{"RoundsDown", 0, 3, true, 0, 2.4f, 2, true},
                                           SetCase{"RoundsUp", 0, 3, true, 0, 2.6f, 3, true},
                                           SetCase{"SameValueIsNoChange", 0, 10, false, 4, 4, 4, false},
                                           SetCase{"RoundsToTheSameValue", 0, 3, true, 2, 2.2f, 2, false},
                                           SetCase{"ClampedToTheSameValue", 0, 10, false, 10, 50, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderDrag, FollowsThePointerAcrossItsLengthWithinItsRange) {
  SliderWorld w;
  w.slider->minValue = -20;
  w.slider->maxValue = 20;
  // (740 - 440) / 400 = 0.75, and -20 + 0.75 * 40 = 10.
  w.MouseDown(740, 360);  // three quarters along
  EXPECT_FLOAT_EQ(10, w.slider->value);
  w.MouseMove(1200, 360);  // past the end
  EXPECT_FLOAT_EQ(20, w.slider->value);
  w.MouseMove(440, 500);  // the start, well below the bar: the drag goes on
  EXPECT_FLOAT_EQ(-20, w.slider->value);
  w.MouseUp(440, 500);
  w.MouseMove(840, 360);  // no longer held
  EXPECT_FLOAT_EQ(-20, w.slider->value);
  // There is no fourth entry: neither the release nor the move after it reports a value.
  EXPECT_EQ((std::vector<float>{10, 20, -20}), w.rec->values);
}

TEST(SliderDrag, ANonInteractableSliderIgnoresThePointer) {
  SliderWorld w;
  w.slider->interactable = false;
  w.MouseDown(740, 360);
  w.MouseUp(740, 360);
  EXPECT_FLOAT_EQ(0, w.slider->value);
  EXPECT_TRUE(w.rec->values.empty());
}

TEST(SliderDrag, WholeNumberSlidersStepWhileDragged) {
  SliderWorld w;
  // The minimum keeps its default of 0, so the 400 pixels span 0 to 3.
  w.slider->maxValue = 3;
  w.slider->wholeNumbers = true;
  w.MouseDown(440 + 400 * 0.6f, 360);  // 1.8 → 2
  w.MouseMove(440 + 400 * 0.7f, 360);  // 2.1 → 2: no change
  w.MouseUp(440 + 400 * 0.7f, 360);
  EXPECT_EQ((std::vector<float>{2}), w.rec->values);
}

// A slider on a virtual axis: a held key moves it at its speed, and it stops at its ends.
TEST(SliderAxis, AHeldAxisMovesTheValueAtItsSpeedUpToTheEnd) {
  SliderWorld w;
  w.slider->minValue = -20;
  w.slider->maxValue = 6;
  w.slider->value = -20;
  w.slider->virtualAxis = "Blade";
  w.slider->axisSpeed = 12;
  Input::SetAxis("Blade", 1);
  w.Seconds(1);
  // -20 + 12 * 1 s = -8; the tolerance of 0.25 is about 0.02 s of movement at this speed.
  EXPECT_NEAR(-8, w.slider->value, 0.25f);
  Input::SetAxis("Blade", 0);
  w.Seconds(1);
  EXPECT_NEAR(-8, w.slider->value, 0.25f) << "let go: it stays";
  Input::SetAxis("Blade", 1);
  w.Seconds(3);
  // The remaining 14 units take about 1.2 of the 3 seconds, so the value rests exactly on the
  // maximum and needs no tolerance.
  EXPECT_FLOAT_EQ(6, w.slider->value);
  Input::SetAxis("Blade", -0.5f);
  w.Seconds(1);
  // 6 - 0.5 * 12 * 1 s = 0.
  EXPECT_NEAR(0, w.slider->value, 0.25f) << "half way on the stick, half the speed";
  Input::SetAxis("Blade", 0);
  EXPECT_FALSE(w.rec->values.empty()) << "the value-changed bindings hear the axis too";
}

}  // namespace
}  // namespace gw::test
