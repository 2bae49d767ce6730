/*
 * Runs a Timer against the play clock of the gameplay fixture. A limit makes it count down to a
 * failed mission, a limit of zero makes the label count the play time up, and a finished job stops
 * it.
 */
#include "gameplay_fixture.h"
#include "level/timer.h"

namespace gw::test {
namespace {

class TimerTest : public GameplayTest {
 protected:
  Timer* AddTimer(int level, int limit) {
    GameObject* go = w.Create("Clock");
    // Inactive while the limit and label are set, so that the timer finds both when it starts.
    go->SetActive(false);
    auto* t = go->AddComponent<Timer>();
    // Levels count from 1 and the array from 0, so level 12 uses entry 11.
    t->LevelTime[level - 1] = limit;
    t->timerText = w.Create("ClockText")->AddComponent<Text>();
    go->SetActive(true);
    w.Frames(1);
    return t;
  }
};

TEST_F(TimerTest, ALimitCountsDownOnThePlayClockAndEndsInTimeUp) {
  GameMangere& gm = Play(12);
  Timer* t = AddTimer(12, 10);
  EXPECT_EQ(10, t->tempTime);
  w.Seconds(4);
  EXPECT_EQ("0:06", t->timerText->text);
  gm.Pause_function();
  w.Seconds(20);
  EXPECT_FALSE(t->Missionfail) << "a paused game stops the clock";
  gm.Resume_function();
  // 4 s plus 6.1 s of play time pass the limit of 10; the 20 s paused don't count.
  w.Seconds(6.1);
  EXPECT_TRUE(t->Missionfail);
  EXPECT_EQ("0:00", t->timerText->text);
  EXPECT_TRUE(gm.outcomeShown());
  EXPECT_EQ("000", TextAt("/HUD/FailCompletePanel/Reward")) << "the time-up panel is up";
  EXPECT_EQ(1, Plays("fail"));
}

TEST_F(TimerTest, WithoutALimitTheLabelShowsThePlayTime) {
  Play(1);
  Timer* t = AddTimer(1, 0);
  w.Seconds(65);
  EXPECT_EQ("1:05", t->timerText->text);
  EXPECT_FALSE(t->Missionfail);
}

TEST_F(TimerTest, AFinishedJobStopsTheCountdown) {
  GameMangere& gm = Play(4);
  Timer* t = AddTimer(4, 8);
  gm.TaskComplete = true;
  gm.LevelComplete();
  w.Seconds(20);
  EXPECT_FALSE(t->Missionfail) << "the win came first";
  EXPECT_NE("000", TextAt("/HUD/FailCompletePanel/Reward"));
}

}  // namespace
}  // namespace gw::test
