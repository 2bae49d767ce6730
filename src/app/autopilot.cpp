/*
 * Plays a level by setting named input buttons each frame. BeginFrame looks first for an outcome,
 * then the time limit, a skip button and the level's own job; only if none of these takes the
 * frame does it steer towards the next target. Drive works from the heading error and backs up
 * when the machine stops moving. Finish stores the result, lets go of the buttons and asks the
 * engine to quit, after which BeginFrame does nothing.
 */
#include "app/autopilot.h"

#include <cmath>

#include "common/tags.h"
#include "level/gameplay_controller.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tasks/checkpoint_chain.h"
#include "tasks/task_zone.h"

namespace gw {

namespace {
// Must name each button that Drive sets, or Release would leave the missing one held down.
const char* kDriveButtons[] = {"Throttle", "Reverse", "Brake", "Left", "Right"};
constexpr float kSteerDeadband = 4;  // degrees
}  // namespace

Autopilot::Autopilot(int level, int mode, double timeLimitSeconds)
    : level_(level),
      mode_(mode),
      limit_(timeLimitSeconds),
      wallStart_(std::chrono::steady_clock::now()),
      job_(AutopilotJob::For(level)) {}

void Autopilot::Finish(bool won, const std::string& reason) {
  finished_ = true;
  won_ = won;
  reason_ = reason;
  Release();
  Engine::Get().RequestQuit();
}

void Autopilot::Release() {
  for (const char* b : kDriveButtons) Input::SetButton(b, false);
}

std::string Autopilot::Report() const {
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  json j{{"level", level_}, {"mode", mode_}, {"won", won_}, {"simulatedSeconds", simulated_}, {"wallSeconds", wall}};
  if (!won_) j["reason"] = reason_;
  return j.dump();
}

// Takes the first active marker in route order, and a task zone only when the route has none. The
// position is written only when an object is returned.
GameObject* Autopilot::NextTarget(Vector3* where) const {
  // The marker the route shows now, else the level's task zone.
  if (LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance)
    if (auto* route = chain->Route(chain->checkPointObjectNo))
      for (auto& marker : *route)
        if (marker && marker->activeInHierarchy()) {
          *where = marker->transform().position();
          return marker.get();
        }
  for (Behaviour* zone : Engine::Get().FindComponents("TaskComplete"))
    if (zone->isActiveAndEnabled()) {
      *where = zone->transform()->position();
      return zone->gameObject();
    }
  return nullptr;
}

void Autopilot::Drive(GameObject* machine, const Vector3& target) {
  Transform& t = machine->transform();
  Vector3 pos = t.position();
  Vector3 to = target - pos;
  to.y = 0;
  Vector3 fwd = t.forward();
  fwd.y = 0;
  float error = 0;
  // Guards the normalizing against near-zero vectors, such as a target straight above; the error
  // then stays 0 and the machine drives straight on.
  if (glm::length(to) > 0.1f && glm::length(fwd) > 0.1f) {
    to = glm::normalize(to);
    fwd = glm::normalize(fwd);
    // Positive: the target lies to the right (y up, z forward, x right).
    float cross = fwd.z * to.x - fwd.x * to.z;
    // Facing (0,0,1) with the target towards (1,0,0), cross is 1 and the dot product 0, which
    // gives +90 degrees: steer right.
    error = glm::degrees(std::atan2(cross, glm::dot(fwd, to)));
  }
  float moved = glm::length(pos - lastPosition_);
  lastPosition_ = pos;
  bool reversing = simulated_ < reverseUntil_;
  if (!reversing) {
    // Only unbroken stillness counts: one frame with 0.02 or more of movement resets the timer.
    // After 2.5 s the machine reverses for 2 s, and the timer starts again from zero.
    stuckFor_ = moved < 0.02f ? stuckFor_ + Time::unscaledDeltaTime : 0;
    if (stuckFor_ > 2.5) {
      reverseUntil_ = simulated_ + 2.0;
      stuckFor_ = 0;
      reversing = true;
    }
  }
  bool sharp = std::abs(error) > 60;
  // Ease off for a turn the way a driver would: the sharper the turn, the lower the speed.
  float speed = 0;
  if (auto* vc = machine->GetComponent<VehicleController>()) speed = std::abs(vc->speedKmh());
  // At an error of 30 degrees the limit is 18 km/h: at 20 the throttle is released, and above 24
  // the brake is added. The 1000 stands for no limit.
  float wanted = std::abs(error) > 45 ? 10 : std::abs(error) > 20 ? 18 : 1000;
  bool tooFast = !reversing && speed > wanted;
  Input::SetButton("Throttle", !reversing && !tooFast);
  Input::SetButton("Reverse", reversing);
  Input::SetButton("Brake", tooFast && speed > wanted + 6);
  // Backing up, steer the other way to swing the nose round.
  float steer = reversing ? -error : error;
  Input::SetButton("Left", steer < -kSteerDeadband || (sharp && steer < 0));
  Input::SetButton("Right", steer > kSteerDeadband || (sharp && steer > 0));
}

void Autopilot::BeginFrame() {
  if (finished_) return;
  simulated_ = Time::realtimeSinceStartup;
  GameMangere* gm = GameMangere::instance;
  if (gm && gm->outcomeShown()) {
    // The first panel counts as a win only with its next button showing; the finish panel counts
    // alone.
    bool winPanel = (gm->FailCompletePanel && gm->FailCompletePanel->activeInHierarchy() && gm->NextButton &&
                     gm->NextButton->activeInHierarchy()) ||
                    (gm->finishLevelPanel && gm->finishLevelPanel->activeInHierarchy());
    Finish(winPanel, winPanel ? "" : "the level ended without a win");
    return;
  }
  // Checked after the outcome, so a win seen on the frame that passes the limit still counts.
  if (simulated_ > limit_) {
    Finish(false, "time out after " + std::to_string(static_cast<int>(limit_)) + " simulated seconds");
    return;
  }
  if (!gm) return;
  if (gm->skipBtn && gm->skipBtn->activeInHierarchy()) {
    std::string why = UiSystem::Click(gm->skipBtn->path());
    // A click that reports no problem uses up the frame; otherwise the frame goes on to the job
    // and the driving.
    if (why.empty()) return;
  }
  if (job_ && job_->Step(*this)) return;
  GameObject* machine = GameObject::FindWithTag(tags::kPlayer);
  Vector3 target;
  if (!machine || gm->GamePause || !NextTarget(&target)) {
    // Buttons keep their state between frames, so without this the last throttle or steering would
    // stay pressed through a pause.
    Release();
    return;
  }
  Drive(machine, target);
}

}  // namespace gw
