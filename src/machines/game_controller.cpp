/*
 * Translates button calls into writes on the inputs of the drive model that
 * CarController::instance holds at that moment. The handlers ask Target for it afresh, so after a
 * change of machine the next call reaches the new one, and a call with no machine is dropped. A
 * press sets an axis or the brake flag, and the value stands until another call changes it.
 */
#include "machines/game_controller.h"

#include "machines/car_controller.h"
#include "platform/log.h"

namespace gw {

GameController* GameController::instance = nullptr;

void GameController::Describe(Reflection<GameController>& r) {
  r.method("RacePressed", &GameController::RacePressed)
      .method("RaceRelease", &GameController::RaceRelease)
      .method("ReversePressed", &GameController::ReversePressed)
      .method("ReverseRelease", &GameController::ReverseRelease)
      .method("LeftTurn", &GameController::LeftTurn)
      .method("RightTurn", &GameController::RightTurn)
      .method("Turnreleased", &GameController::Turnreleased)
      .method("BreakPressed", &GameController::BreakPressed)
      .method("BreakReleased", &GameController::BreakReleased);
}
GW_REGISTER_COMPONENT(GameController)

void GameController::Awake() { instance = this; }

void GameController::OnDestroy() {
  // An object that has already been replaced must not clear the pointer to its successor.
  if (instance == this) instance = nullptr;
}

// The result points into the car itself, so it is used at once and not kept.
drive::Inputs* GameController::Target() {
  if (CarController* car = CarController::instance) return &car->inputs;
  if (!warnedNoDriveModel_) log::Debug("GameController: no excavator drive model to take the buttons");
  warnedNoDriveModel_ = true;
  return nullptr;
}

void GameController::RacePressed() {
  if (auto* in = Target()) in->yAxis = 1;
}
void GameController::RaceRelease() {
  // Forward and reverse share yAxis: the last call wins, and either release sets it to 0 even if
  // the other button is still held.
  if (auto* in = Target()) in->yAxis = 0;
}
void GameController::ReversePressed() {
  if (auto* in = Target()) in->yAxis = -1;
}
void GameController::ReverseRelease() {
  if (auto* in = Target()) in->yAxis = 0;
}
void GameController::LeftTurn() {
  if (auto* in = Target()) in->xAxis = -1;
}
void GameController::RightTurn() {
  if (auto* in = Target()) in->xAxis = 1;
}
void GameController::Turnreleased() {
  if (auto* in = Target()) in->xAxis = 0;
}
void GameController::BreakPressed() {
  if (auto* in = Target()) in->BreakPress = true;
}
void GameController::BreakReleased() {
  if (auto* in = Target()) in->BreakPress = false;
}

}  // namespace gw
