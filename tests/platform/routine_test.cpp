/*
 * Checks when routines started on a component resume, what stops them, and how delayed calls
 * follow the clock. A test builds a TestWorld, starts routines of a Runner, moves time on with
 * Frames or Seconds and then reads the trace they left. Time::timeScale is static, so the tests
 * that change it do so after their world is built.
 */
#include <gtest/gtest.h>

#include "platform/lifecycle_probe.h"

namespace gw::test {
namespace {

// A component whose routines append to a trace.
class Runner : public Behaviour {
 public:
  std::vector<std::string> trace;
  // The length of the trace tells how far the routine got: one entry while it waits, two once it
  // has finished.
  Routine Timed(float seconds, bool realtime) {
    trace.push_back("begin");
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    trace.push_back("end");
  }
  // The entry comes before the wait, so the first one is written in the frame that starts the
  // routine. After the last entry there is still one wait, and the loop ends a frame later.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("f" + std::to_string(Time::frameCount));
      co_await NextFrame();
    }
  }
  // The pointer lets a test change the flag after the start. The flag has to stay alive until the
  // wait is over, as it is read through the pointer at each check.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    trace.push_back("released");
  }
};

struct RoutineCase {
  // Used as the gtest case name, so it must be unique and free of spaces and punctuation.
  const char* name;
  bool realtime;
  float scale;
  // Seconds passed to the world, before scaling. The routine waits 1 second: at scale 0.5 a run of
  // 1.5 gives only 0.75 and it still waits, while 2.05 gives 1.025 and it finishes.
  double run;
  bool finished;
};

class Routines : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(Routines, ScaledWaitsStandStillAtScaleZeroAndRealtimeWaitsGoOn) {
  const RoutineCase& c = GetParam();
  TestWorld w;
  Runner* r = w.Create("R")->AddComponent<Runner>();
  w.Frames(1);
  Time::timeScale = c.scale;
  r->StartRoutine(r->Timed(1.0f, c.realtime));
  EXPECT_EQ(std::vector<std::string>{"begin"}, r->trace) << "runs at once up to its first wait";
  w.Seconds(c.run);
  EXPECT_EQ(c.finished, r->trace.size() == 2);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Routines,
                         ::testing::Values(RoutineCase{"scaled", false, 1, 0.9, false},
                                           RoutineCase{"scaledDone", false, 1, 1.05, true},
                                           RoutineCase{"scaledPaused", false, 0, 5, false},
                                           RoutineCase{"scaledHalf", false, 0.5f, 1.5, false},
                                           RoutineCase{"scaledHalfDone", false, 0.5f, 2.05, true},
                                           RoutineCase{"realtimePaused", true, 0, 1.05, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineSteps, NextFrameResumesOnTheFollowingFrameOnly) {
  TestWorld w;
  Runner* r = w.Create("R")->AddComponent<Runner>();
  w.Frames(1);
  r->StartRoutine(r->Frames(3));
  w.Frames(3);
  // The start happens at frame count 1 and writes f1 at once. The next two frames write f2 and f3,
  // and the third only lets the loop end.
  EXPECT_EQ((std::vector<std::string>{"f1", "f2", "f3"}), r->trace);
}

TEST(RoutineSteps, WaitUntilChecksEachFrame) {
  TestWorld w;
  Runner* r = w.Create("R")->AddComponent<Runner>();
  bool open = false;
  r->StartRoutine(r->Until(&open));
  w.Frames(5);
  EXPECT_TRUE(r->trace.empty());
  open = true;
  w.Frames(1);
  EXPECT_EQ(std::vector<std::string>{"released"}, r->trace);
}

TEST(RoutineSteps, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  TestWorld w;
  GameObject* go = w.Create("R");
  Runner* r = go->AddComponent<Runner>();
  r->StartRoutine(r->Timed(0.5f, false));
  r->SetEnabled(false);
  w.Seconds(0.6);
  EXPECT_EQ(2u, r->trace.size()) << "a disabled component's routine still runs";

  r->trace.clear();
  r->SetEnabled(true);
  r->StartRoutine(r->Timed(0.5f, false));
  // Off and on again with no frame between: the routine is dropped for good, not held and taken up
  // again. So "end" never arrives and the running count is 0.
  go->SetActive(false);
  go->SetActive(true);
  w.Seconds(0.6);
  EXPECT_EQ(std::vector<std::string>{"begin"}, r->trace);
  EXPECT_EQ(0, r->runningRoutineCount());
}

TEST(RoutineSteps, StopAllRoutinesStopsOnlyThatComponent) {
  TestWorld w;
  Runner* a = w.Create("A")->AddComponent<Runner>();
  Runner* b = w.Create("B")->AddComponent<Runner>();
  a->StartRoutine(a->Timed(0.2f, false));
  b->StartRoutine(b->Timed(0.2f, false));
  a->StopAllRoutines();
  w.Seconds(0.3);
  EXPECT_EQ(1u, a->trace.size());
  EXPECT_EQ(2u, b->trace.size());
}

TEST(RoutineSteps, DestroyingTheObjectEndsItsRoutines) {
  TestWorld w;
  GameObject* go = w.Create("R");
  Runner* r = go->AddComponent<Runner>();
  r->StartRoutine(r->Timed(0.5f, false));
  // The component is not touched after this line, because destruction may free it; the check goes
  // through a lookup by name.
  Destroy(go);
  w.Seconds(1);  // under ASan: a resumed routine of a freed component would be caught here
  EXPECT_EQ(nullptr, GameObject::Find("R"));
}

TEST(DelayedCalls, InvokeAndInvokeRepeatingUseTheScaledClock) {
  TestWorld w;
  Runner* r = w.Create("R")->AddComponent<Runner>();
  int once = 0, repeated = 0;
  // One call is due at 0.5 s. The repeating one first comes after 0.1 s and then every 0.25 s.
  r->Invoke([&] { ++once; }, 0.5f);
  r->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.25f);
  w.Seconds(0.4);
  EXPECT_EQ(0, once);
  EXPECT_EQ(2, repeated);  // 0.1, 0.35
  Time::timeScale = 0;
  w.Seconds(3);
  EXPECT_EQ(0, once);
  EXPECT_EQ(2, repeated);
  Time::timeScale = 1;
  w.Seconds(0.7);  // to 1.1 s of scaled time
  EXPECT_EQ(1, once);
  EXPECT_EQ(5, repeated);  // 0.6, 0.85, 1.1
  // Without this the next second would bring four more calls, at 1.35, 1.6, 1.85 and 2.1 s.
  r->CancelInvoke();
  w.Seconds(1);
  EXPECT_EQ(5, repeated);
}

}  // namespace
}  // namespace gw::test
