/*
 * Runs a tipping bed through fixed time steps and checks its motion and the emptying of its heap.
 * A test builds the truck for a level, sets the tool's button flags as a held button would, and
 * reads the kept angles, the drive value and which objects are switched on. Dwon tips the bed up
 * and Up lowers it. Tipping a loaded bed past 20 degrees arms the drain, and coming back under
 * that angle starts a routine that shrinks the heap and then hides it. The level is set before the
 * tool starts, since it decides whether the heap is there.
 */
#include "machines/dumper_tool_working.h"

#include <gtest/gtest.h>

#include "machine_world.h"
#include "platform/anim/animator.h"

namespace gw::test {
namespace {

// A truck with the bed, its bar, the heap and the drain's effects, built switched off so the
// level can be chosen before the bed starts.
class DumperBed : public MachineWorld {
 protected:
  // Returns the tool after one step with the truck switched on, so the tests begin with its
  // start-up done. The loaded flag sets just the heap's state before that; a level that starts
  // full switches the heap on itself.
  DumperToolWorking& Build(int level, bool loaded) {
    SetLevel(level);
    truck = Make("Truck", nullptr, false);
    bed = Make("Bed", truck);
    // The half turn about y gives the tests something to lose: tipping must change the pitch and
    // keep this turn.
    bed->transform().SetLocalEulerAngles({0, 180, 0});
    bar = Make("Bar", bed);
    sand = Make("Sand", bed, loaded);
    sand->transform().localScale = {747, 1176, 450};
    dummy = Make("Dummy", bed, false);
    stream = Make("Stream", bed, false);
    streamAnim = stream->AddComponent<Animator>();
    // Starts disabled, so that finding it enabled later proves the drain did it.
    streamAnim->SetEnabled(false);
    dust = Make("Dust", bed, false);
    tool = truck->AddComponent<DumperToolWorking>();
    tool->dumperBack = bed;
    tool->dumperBackBar = bar;
    tool->dumperSand = sand;
    tool->dumperSandDummy = dummy;
    tool->particlesSand = stream;
    tool->dumperParticles = dust;
    truck->SetActive(true);
    Steps(1);
    return *tool;
  }
  // Holds a bed button for a while, as the HUD button does.
  void Hold(bool DumperToolWorking::*button, float seconds) {
    tool->*button = true;
    Seconds(seconds);
    tool->*button = false;
  }
  // Read back from the rotation, so an angle a hair below zero comes out just under 360.
  float BedPitch() const { return bed->transform().localEulerAngles().x; }

  GameObject *truck = nullptr, *bed = nullptr, *bar = nullptr, *sand = nullptr, *dummy = nullptr, *stream = nullptr,
             *dust = nullptr;
  Animator* streamAnim = nullptr;
  DumperToolWorking* tool = nullptr;
};

TEST_F(DumperBed, RegistersAtStartAndClearsTheInstanceWhenDestroyed) {
  DumperToolWorking& t = Build(1, false);
  EXPECT_EQ(&t, DumperToolWorking::instance);
  Destroy(truck);
  Steps(1);
  EXPECT_EQ(nullptr, DumperToolWorking::instance);
}

struct LoadCase {
  int level;
  bool loaded;
};

class StartingLoad : public DumperBed, public ::testing::WithParamInterface<LoadCase> {};

// The heap is built switched off for all cases, so a visible heap can come from nothing but the
// tool's own start.
TEST_P(StartingLoad, OnlyTheSandDropLevelsStartWithAFullHeap) {
  Build(GetParam().level, false);
  EXPECT_EQ(GetParam().loaded, sand->activeSelf());
  if (GetParam().loaded) {
    EXPECT_EQ(Vector3(747, 1176, 450), sand->transform().localScale);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StartingLoad,
                         ::testing::Values(LoadCase{7, true}, LoadCase{15, true}, LoadCase{1, false}, LoadCase{14, false},
                                           LoadCase{3, false}));

TEST_F(DumperBed, TippingAcceleratesUpToTheTopStopsOfBedAndBar) {
  DumperToolWorking& t = Build(1, false);
  t.Dwon = true;
  Steps(1);
  EXPECT_NEAR(5 * kStep, t.TempValue, 1e-5f) << "the drive builds up by 5 per second";
  // The bed starts at 0, so its angle after one step is also the length of that step.
  const float first = t.bedAngle;
  Steps(1);
  EXPECT_GT(t.bedAngle - first, first) << "each step moves further than the one before";
  Seconds(4);
  EXPECT_FLOAT_EQ(DumperToolWorking::kBedTop, t.bedAngle);
  EXPECT_FLOAT_EQ(DumperToolWorking::kBarTop, t.barAngle);
  EXPECT_NEAR(28.65f, BedPitch(), 1e-3f) << "the bed's own rotation is the kept angle";
  EXPECT_NEAR(47.0f, bar->transform().localEulerAngles().x, 1e-3f);
  EXPECT_NEAR(180.0f, bed->transform().localEulerAngles().y, 1e-3f) << "the hinge keeps its turn";
}

TEST_F(DumperBed, LoweringRunsAtFullSpeedDownToZero) {
  DumperToolWorking& t = Build(1, false);
  Hold(&DumperToolWorking::Dwon, 4);
  // After the long hold the drive is still at its full 1; clearing it lets the next step show the
  // speed-up from rest.
  t.TempValue = 0;
  t.Up = true;
  Steps(1);
  EXPECT_FLOAT_EQ(-1, t.TempValue) << "from rest one 0.02 s step reaches full speed";
  // Lowering runs at 25 degrees a second for the bed and 70 for the bar, so one 0.02 s step takes
  // off 0.5 and 1.4 degrees.
  EXPECT_NEAR(DumperToolWorking::kBedTop - 25 * kStep, t.bedAngle, 1e-4f);
  EXPECT_NEAR(DumperToolWorking::kBarTop - 70 * kStep, t.barAngle, 1e-4f);
  // From the top the bed needs 28.65 / 25 = 1.15 s and the bar 47 / 70 = 0.67 s, so two seconds
  // bring both to their zero stop.
  Seconds(2);
  EXPECT_FLOAT_EQ(0, t.bedAngle);
  EXPECT_FLOAT_EQ(0, t.barAngle);
}

// Held long, the drive once grew without end: let go, then lowering kept the bed rising for
// seconds. Bounded, lowering turns it round at once.
TEST_F(DumperBed, TheBedStopsWhenLetGoAndTurnsRoundAtOnceAfterALongHold) {
  DumperToolWorking& t = Build(1, false);
  Hold(&DumperToolWorking::Dwon, 0.5f);
  const float halfWay = t.bedAngle;
  Seconds(1);
  EXPECT_FLOAT_EQ(halfWay, t.bedAngle) << "released: frozen";
  Hold(&DumperToolWorking::Dwon, 10);
  EXPECT_FLOAT_EQ(1, t.TempValue) << "held at full speed, not beyond";
  t.Up = true;
  // Lowering changes the drive by 1 a step. The first step takes it from 1 to 0 and moves nothing;
  // the second takes it to -1 and moves the bed by 25 * 0.02 = 0.5 degrees.
  Steps(2);
  EXPECT_NEAR(DumperToolWorking::kBedTop - 25 * kStep, t.bedAngle, 1e-4f) << "lowering from the second step on";
  t.Up = false;
  const float stopped = t.bedAngle;
  Seconds(1);
  EXPECT_FLOAT_EQ(stopped, t.bedAngle);
}

// A bed at rest whose rotation reads back as 359.99 degrees must not jump to its top stop.
TEST_F(DumperBed, ARotationThatReadsJustUnderAFullTurnDoesNotThrowTheBedUp) {
  DumperToolWorking& t = Build(1, false);
  bed->transform().SetLocalEulerAngles({-0.01f, 180, 0});
  ASSERT_GT(BedPitch(), 359.0f);
  t.Dwon = true;
  Steps(1);
  // A tool that took the 359.99 reading as its angle and limited it to the travel would put the
  // bed at the top, 28.65, in this single step.
  EXPECT_LT(t.bedAngle, 0.1f);
  EXPECT_LT(BedPitch(), 0.1f);
}

TEST_F(DumperBed, LoweringALoadedBedBackUnderTwentyDegreesDrainsTheHeapOnce) {
  // Level 7 fills the heap at start, although it is built switched off here.
  DumperToolWorking& t = Build(7, false);
  Hold(&DumperToolWorking::Dwon, 2);
  EXPECT_TRUE(t.ActivateParticles) << "armed past 20 degrees";
  EXPECT_FALSE(dust->activeSelf());
  EXPECT_FALSE(stream->activeSelf()) << "nothing drains while the bed is up";
  EXPECT_EQ(1176, sand->transform().localScale.y);

  // Lowers one step at a time and lets go at the first angle under the drain limit, so the
  // disarming is seen before the drain has had time to run.
  t.Up = true;
  while (t.bedAngle >= DumperToolWorking::kDrainAngle) Steps(1);
  t.Up = false;
  EXPECT_FALSE(t.ActivateParticles);
  Seconds(0.1f);
  EXPECT_TRUE(stream->activeSelf()) << "falling sand at the first drain step";
  EXPECT_TRUE(dust->activeSelf());
  EXPECT_TRUE(sand->activeSelf());
  Seconds(3);
  EXPECT_FALSE(sand->activeSelf()) << "empty";
  EXPECT_TRUE(dummy->activeSelf());
  EXPECT_FALSE(dust->activeSelf());
  EXPECT_TRUE(streamAnim->enabled());
  EXPECT_FLOAT_EQ(1, t.counter);
  // The heap is hidden with 1176 - 497 = 679 of its height left: the drain ends by its number of
  // steps, not by reaching zero.
  EXPECT_NEAR(1176 - 497, sand->transform().localScale.y, 0.5f) << "71 steps of 7";
  EXPECT_EQ(0, t.runningRoutineCount());

  // Tipping the empty bed again drains nothing.
  dummy->SetActive(false);
  Hold(&DumperToolWorking::Dwon, 2);
  Hold(&DumperToolWorking::Up, 2);
  Seconds(2);
  EXPECT_FALSE(dummy->activeSelf());
  EXPECT_FALSE(t.ActivateParticles);
}

TEST_F(DumperBed, AnEmptyBedNeverArmsTheDrain) {
  DumperToolWorking& t = Build(1, false);
  Hold(&DumperToolWorking::Dwon, 2);
  EXPECT_FALSE(t.ActivateParticles);
  Hold(&DumperToolWorking::Up, 2);
  Seconds(1);
  EXPECT_FALSE(stream->activeSelf());
  EXPECT_FALSE(dummy->activeSelf());
}

// Steps of 7 take a height of 100 down to 2 after fourteen, and the fifteenth would give -5, so
// the height has to be held at 0. The counter still ends at 1, as for a full heap: the drain runs
// its whole length after the height is gone.
TEST_F(DumperBed, AShallowHeapDrainsFlatButNeverBelowZero) {
  DumperToolWorking& t = Build(7, false);
  sand->transform().localScale.y = 100;
  Hold(&DumperToolWorking::Dwon, 2);
  Hold(&DumperToolWorking::Up, 2);
  Seconds(3);
  EXPECT_FALSE(sand->activeSelf());
  EXPECT_EQ(0, sand->transform().localScale.y);
  EXPECT_FLOAT_EQ(1, t.counter);
}

}  // namespace
}  // namespace gw::test
