#pragma once
// An optional time limit per level: a level whose entry in `LevelTime` is above 0 counts down
// that many seconds of play on the HUD and ends with the time-up panel at zero. Without a limit
// the HUD label shows the time played instead.
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

namespace gw {

class Timer : public Behaviour {
 public:
  static void Describe(Reflection<Timer>& r);
  static Timer* instance;

  std::vector<int> LevelTime = std::vector<int>(20, 0);  // seconds; 0 = no limit
  Ref<Text> timerText;                                   // the HUD's countdown label

  int tempTime = 0;
  int sec = 30;
  int Second = 0;
  int mints = 0;
  bool one_Time = true;
  bool Missionfail = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Seconds left, or a negative value when the level has no limit.
  float remaining() const { return tempTime > 0 ? remaining_ : -1; }

 private:
  static std::string Clock(int seconds);  // "m:ss"
  void ShowRemaining();
  float remaining_ = 0;
};

}  // namespace gw
