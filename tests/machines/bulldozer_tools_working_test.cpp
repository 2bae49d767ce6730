/*
 * Checks how a blade follows a slider, level by level. Build() sets the level, puts up the
 * controller and a tagged slider, wires the dozer while it is inactive and then switches it on.
 * The tests move the slider, run a frame and read the arm's pitch and gm->shovelValueExact.
 */
#include "machines/bulldozer_tools_working.h"

#include <gtest/gtest.h>

#include "tasks/play_scene.h"

namespace gw::test {
namespace {

// A bulldozer with its blade, the HUD's blade slider tagged "Slider", and the gameplay controller.
class Blade : public PlayScene {
 protected:
  BulldozerToolsWorking& Build(int level) {
    SetLevel(level);
    AddController();
    GameObject* holder = Make("BladeSlider");
    holder->SetTag("Slider");
    slider = holder->AddComponent<Slider>();
    slider->minValue = 6;
    slider->maxValue = -20;
    slider->value = -20;
    // Inactive until its fields are filled, so the component starts with arm, collider and both
    // shovels in place.
    GameObject* dozer = Make("Bulldozer", nullptr, false);
    arm = Make("BigArm", dozer);
    collider = Make("BladeCollider", dozer);
    blade = dozer->AddComponent<BulldozerToolsWorking>();
    blade->bigArm = arm;
    blade->collider = collider;
    // The new shovel starts off and the old one on, so in level 17 both must have been switched.
    blade->shovelNew = Make("ShovelNew", arm, false);
    blade->shovelOld = Make("ShovelOld", arm);
    dozer->SetActive(true);
    w.Frames(1);
    return *blade;
  }
  float ArmPitch() const { return WrapAngle180(arm->transform().localEulerAngles().x); }

  Slider* slider = nullptr;
  GameObject *arm = nullptr, *collider = nullptr;
  BulldozerToolsWorking* blade = nullptr;
};

struct LowCase {
  float value;
  bool lowEnough;
};

class BladeThreshold : public Blade, public ::testing::WithParamInterface<LowCase> {};

TEST_P(BladeThreshold, TheBladeCountsAsLowFromMinusFourDegrees) {
  Build(17);
  // The limit itself counts: -4 is low and -4.01 is not.
  slider->value = GetParam().value;
  w.Frames(1);
  EXPECT_EQ(GetParam().lowEnough, gm->shovelValueExact);
  EXPECT_NEAR(GetParam().value, ArmPitch(), 1e-3f);
  EXPECT_NEAR(GetParam().value, WrapAngle180(collider->transform().localEulerAngles().x), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Values, BladeThreshold,
                         ::testing::Values(LowCase{-4, true}, LowCase{-4.01f, false}, LowCase{-20, false},
                                           LowCase{0, true}, LowCase{6, true}));

TEST_F(Blade, FindsTheSliderByTagAndJumpsToItsValue) {
  BulldozerToolsWorking& b = Build(5);
  EXPECT_EQ(slider, b.Shoval.get());
  slider->SetValue(3);
  w.Frames(1);
  EXPECT_NEAR(3, ArmPitch(), 1e-3f) << "no speed: the blade is where the slider is";
}

TEST_F(Blade, Level17ShowsTheNewBladeAndEveryOtherLevelTheOldOne) {
  BulldozerToolsWorking& b = Build(17);
  EXPECT_TRUE(b.shovelNew->activeSelf());
  EXPECT_FALSE(b.shovelOld->activeSelf());
}

TEST_F(Blade, InTheTransportLevelsTheBladeNeitherSearchesNorMoves) {
  for (int level : {2, 9}) {
    BulldozerToolsWorking& b = Build(level);
    EXPECT_EQ(nullptr, b.Shoval.get()) << level;
    EXPECT_TRUE(b.shovelOld->activeSelf());
    // The next pass builds a new scene, and its tag search must not meet the slider of this one.
    w.engine.DestroyAll();
  }
}

TEST_F(Blade, OutsideTheBladeLevelsTheBladeStaysPut) {
  BulldozerToolsWorking& b = Build(1);
  EXPECT_EQ(slider, b.Shoval.get());
  // In level 1 the slider is found but not obeyed: 4 is well above -4, yet neither the arm nor the
  // flag changes.
  slider->value = 4;
  w.Frames(2);
  EXPECT_NEAR(0, ArmPitch(), 1e-3f);
  EXPECT_FALSE(gm->shovelValueExact);
}

}  // namespace
}  // namespace gw::test
