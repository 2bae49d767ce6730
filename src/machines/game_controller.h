#pragma once
// The excavator's drive buttons: each operation writes the current drive model's inputs. The
// on-screen drive buttons call them; as those buttons stand for the virtual drive buttons
// ("Throttle", "Reverse", "Left", "Right", "Brake"), keys and game controllers press them too.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

namespace drive {
class Inputs;
}

class GameController : public Behaviour {
 public:
  static void Describe(Reflection<GameController>& r);
  static GameController* instance;

  void Awake() override;
  void OnDestroy() override;

  void RacePressed();
  void RaceRelease();
  void ReversePressed();
  void ReverseRelease();
  void LeftTurn();
  void RightTurn();
  void Turnreleased();
  void BreakPressed();
  void BreakReleased();

 private:
  drive::Inputs* Target();
  bool warnedNoDriveModel_ = false;
};

}  // namespace gw
