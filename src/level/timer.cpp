/*
 * Counts a level's limit down in scaled time and writes it to the HUD label, or shows the gameplay
 * controller's total time when the level has no limit. Start picks the limit, and Update spends it
 * and calls TimeUp on the controller once at zero.
 */
#include "level/timer.h"

#include <cmath>

#include "common/level_keys.h"
#include "level/gameplay_controller.h"
#include "platform/time.h"

namespace gw {

Timer* Timer::instance = nullptr;

void Timer::Describe(Reflection<Timer>& r) {
  r.field("LevelTime", &Timer::LevelTime)
      .field("timerText", &Timer::timerText)
      .field("tempTime", &Timer::tempTime)
      .field("sec", &Timer::sec)
      .field("Second", &Timer::Second)
      .field("mints", &Timer::mints)
      .field("one_Time", &Timer::one_Time)
      .field("Missionfail", &Timer::Missionfail);
}

void Timer::Start() {
  instance = this;
  int level = keys::CurrentLevel();
  // Levels count from 1, so level 3 reads entry 2. A level outside the list gets 0, no limit.
  tempTime = (level >= 1 && level <= static_cast<int>(LevelTime.size())) ? LevelTime[level - 1] : 0;
  sec = 30;
  Second = 0;
  mints = 0;
  one_Time = true;
  Missionfail = false;
  remaining_ = static_cast<float>(tempTime);
  ShowRemaining();
}

void Timer::Update() {
  GameMangere* gm = GameMangere::instance;
  if (tempTime <= 0) {
    if (gm && timerText) timerText->text = Clock(static_cast<int>(gm->total_time_seconds()));
    return;
  }
  if (Missionfail) return;
  // The clock stops once the job is done or the game is paused (the scaled step is 0 then).
  if (gm && (gm->LevelDone || gm->outcomeShown())) return;
  remaining_ = std::max(0.0f, remaining_ - Time::deltaTime);
  ShowRemaining();
  if (remaining_ <= 0 && one_Time) {
    one_Time = false;
    Missionfail = true;
    if (gm) gm->TimeUp();
  }
}

std::string Timer::Clock(int seconds) {
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
}

void Timer::ShowRemaining() {
  // Rounded up, so 59.2 seconds left shows as 1:00, and 0:00 appears only when the time has run
  // out.
  int left = static_cast<int>(std::ceil(remaining_));
  mints = left / 60;
  Second = left % 60;
  if (timerText && tempTime > 0) timerText->text = Clock(left);
}

void Timer::OnDestroy() {
  // A newer timer may already have taken the pointer; it is left alone then.
  if (instance == this) instance = nullptr;
}

}  // namespace gw

using gw::Timer;
GW_REGISTER_COMPONENT(Timer)
