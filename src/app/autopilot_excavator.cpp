// Level 10: the autopilot knocks the walls down with the arm and parks, and walks the worker for
// fuel when the tank runs dry. It plays through the player's inputs only: the drive buttons,
// the arm's joystick axes, the mode switch and the fuel notice's button.
#include "app/autopilot.h"
#include "app/autopilot_job.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "level/gameplay_controller.h"
#include "machines/car_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_system.h"
#include "tasks/checkpoint_chain.h"
#include "common/tags.h"

namespace gw {

namespace {

const char* kDriveButtons[] = {"Throttle", "Reverse", "Brake", "Left", "Right"};
const char* kArmAxes[] = {"Vertical1", "Horizontal1", "Vertical3", "Horizontal3"};
constexpr const char* kModeSwitch = "/Canvas/DrvCanvas/ExxcavatorAllTools/ModeSwitch";
constexpr const char* kFuelGo = "/Canvas/FillFulePop/Go";
// From the slew ring to a wall the lowered bucket reaches: boom at 20°, stick hanging down.
constexpr float kWorkDistance = 5.0f;   // m
constexpr float kCruise = 4.0f;         // m/s
constexpr float kSteerDeadband = 4;     // degrees

// The standing wall nearest to `from`: the middle of the bricks that share a parent.
bool NearestWall(const Vector3& from, Vector3* centre) {
  // Only active tagged bricks count toward the centre, so it shifts as bricks fall, and a parent
  // with none left is no longer a wall. The distance compared includes height. When nothing
  // stands, the result is false and centre stays as it was.
  float best = std::numeric_limits<float>::max();
  for (GameObject* brick : GameObject::FindObjectsWithTag(tags::kDestructible)) {
    Transform* wall = brick->transform().parent();
    if (!wall) continue;
    Vector3 sum{0, 0, 0};
    int n = 0;
    for (Transform* b : wall->children())
      if (b->gameObject()->CompareTag(tags::kDestructible) && b->gameObject()->activeInHierarchy()) {
        sum += b->position();
        ++n;
      }
    if (n == 0) continue;
    Vector3 c = sum / static_cast<float>(n);
    float d = glm::length(c - from);
    if (d < best) {
      best = d;
      *centre = c;
    }
  }
  return best < std::numeric_limits<float>::max();
}

// Signed angle in degrees about the vertical, positive when the target is to the right: facing +z
// with the target toward +x, atan2(1, 0) gives 90. Too short a vector has no usable direction and
// counts as no error.
float HeadingError(const Transform& t, const Vector3& target) {
  Vector3 to = target - t.position();
  to.y = 0;
  Vector3 fwd = t.forward();
  fwd.y = 0;
  if (glm::length(to) < 0.1f || glm::length(fwd) < 0.1f) return 0;
  to = glm::normalize(to);
  fwd = glm::normalize(fwd);
  return glm::degrees(std::atan2(fwd.z * to.x - fwd.x * to.z, glm::dot(fwd, to)));
}

}  // namespace

// Plays one state per frame, chosen afresh by Play in a fixed priority: fuel notice, walking
// worker, pause, arm work, next wall, parking. Only the timed arm sequence carries over between
// frames, through working_ and holds_.
class ExcavatorJob : public AutopilotJob {
 public:
  // Claims the frame even while Play merely waits, so route driving takes over only when there is
  // no gameplay controller.
  bool Step(Autopilot&) override {
    GameMangere* gm = GameMangere::instance;
    if (!gm) return false;
    Play(*gm, Time::realtimeSinceStartup);
    return true;
  }

 private:
  // Holds one axis at one value while from <= now < to, in seconds on the clock passed to Play.
  struct Hold {
    double from, to;
    const char* axis;
    float value;
  };
  void Play(GameMangere& gm, double now);
  void DriveTo(GameObject& machine, const Vector3& target, float stopAt);
  void StartArmWork(double now);
  void ArmWork(GameMangere& gm, double now);
  void Walk(GameMangere& gm);
  void ReleaseAll();

  bool working_ = false;
  double workStart_ = 0;
  bool arrived_ = false;
  std::vector<Hold> holds_;
};

void ExcavatorJob::ReleaseAll() {
  for (const char* b : kDriveButtons) Input::SetButton(b, false);
  for (const char* a : kArmAxes) Input::SetAxis(a, 0);
}

void ExcavatorJob::DriveTo(GameObject& machine, const Vector3& target, float stopAt) {
  Transform& t = machine.transform();
  Vector3 to = target - t.position();
  to.y = 0;
  auto* car = machine.GetComponent<CarController>();
  float speed = car ? car->speed : 0;
  float error = HeadingError(t, target);
  // Recomputed on every call, so it is valid only for the target just passed; Play reads it
  // straight after.
  arrived_ = glm::length(to) <= stopAt;
  // Throttle is cut above 4 m/s, or above 2 m/s when more than 30 degrees off. At 3 m/s and 45
  // degrees off, the machine coasts while steering right, as the brake waits for 5.5 m/s.
  bool slow = arrived_ || speed > (std::abs(error) > 30 ? kCruise / 2 : kCruise);
  Input::SetButton("Throttle", !slow);
  Input::SetButton("Brake", arrived_ || speed > kCruise + 1.5f);
  Input::SetButton("Left", !arrived_ && error < -kSteerDeadband);
  Input::SetButton("Right", !arrived_ && error > kSteerDeadband);
}

// Lower the bucket to the wall's height, sweep it left and right through the wall, lift it.
void ExcavatorJob::StartArmWork(double now) {
  working_ = true;
  workStart_ = now;
  double t = now + 0.3;
  // The swing runs 1.2 s one way, 2.4 s back and 1.2 s again, so the times cancel out; boom and
  // stick are likewise undone by equal holds. The last entry must end latest, because ArmWork
  // takes its end as the end of the sequence, here 8.1 s after the start.
  holds_ = {
      {t, t + 1.0, "Vertical1", -1},        // boom 45° -> 20°
      {t + 1.0, t + 1.4, "Vertical3", 1},   // stick 30° -> 40°
      {t + 1.5, t + 2.7, "Horizontal1", -1},
      {t + 2.7, t + 5.1, "Horizontal1", 1},
      {t + 5.1, t + 6.3, "Horizontal1", -1},
      {t + 6.4, t + 7.4, "Vertical1", 1},
      {t + 7.4, t + 7.8, "Vertical3", -1},
  };
}

void ExcavatorJob::ArmWork(GameMangere& gm, double now) {
  // Zeroing first lets an axis go once its hold has run out; the holds active now are then applied
  // on top.
  for (const char* a : kArmAxes) Input::SetAxis(a, 0);
  for (const Hold& h : holds_)
    if (now >= h.from && now < h.to) Input::SetAxis(h.axis, h.value);
  if (now > holds_.back().to + 0.1) {
    working_ = false;
    if (!gm.InDriveMode) UiSystem::Click(kModeSwitch);
  }
}

// The worker walks in his own frame: the stick's up is his forward.
void ExcavatorJob::Walk(GameMangere& gm) {
  GameObject* worker = gm.Worker.get();
  GameObject* goal = nullptr;
  for (GameObject* d : GameObject::FindObjectsWithTag(tags::kDestination)) goal = d;
  if (!worker || !goal) {
    Input::SetAxis("Horizontal1", 0);
    Input::SetAxis("Vertical1", 0);
    return;
  }
  Vector3 local = worker->transform().InverseTransformDirection(goal->transform().position() - worker->transform().position());
  local.y = 0;
  float len = glm::length(local);
  // Full deflection whatever the distance: a local offset of (3, 0, 4) gives stick 0.6, 0.8.
  // Within a centimetre the stick is centred, which also avoids dividing by zero.
  Vector3 dir = len > 0.01f ? local / len : Vector3(0);
  Input::SetAxis("Horizontal1", dir.x);
  Input::SetAxis("Vertical1", dir.z);
}

void ExcavatorJob::Play(GameMangere& gm, double now) {
  if (gm.FillFulePop && gm.FillFulePop->activeInHierarchy()) {
    ReleaseAll();
    // Drops an interrupted arm sequence; once the worker is done, the machine returns to drive
    // mode and approaches the nearest wall again.
    working_ = false;
    UiSystem::Click(kFuelGo);
    return;
  }
  if (gm.Worker && gm.Worker->activeInHierarchy()) {
    for (const char* b : kDriveButtons) Input::SetButton(b, false);
    Walk(gm);
    return;
  }
  if (gm.GamePause) {
    ReleaseAll();
    return;
  }
  GameObject* machine = GameObject::FindWithTag(tags::kPlayer);
  if (!machine) {
    ReleaseAll();
    return;
  }
  if (working_) {
    for (const char* b : kDriveButtons) Input::SetButton(b, false);
    ArmWork(gm, now);
    return;
  }
  if (!gm.InDriveMode) UiSystem::Click(kModeSwitch);  // back to driving after an interruption
  Vector3 wall;
  if (NearestWall(machine->transform().position(), &wall)) {
    DriveTo(*machine, wall, kWorkDistance);
    auto* car = machine->GetComponent<CarController>();
    // Being in range is not enough: the machine must have almost stopped before the controls
    // change over to the arm.
    if (arrived_ && car && car->speed < 0.2f) {
      ReleaseAll();
      UiSystem::Click(kModeSwitch);
      StartArmWork(now);
    }
    return;
  }
  LevelWiseCheckPoint* chain = LevelWiseCheckPoint::instance;
  GameObject* parking = chain ? chain->finishNewObj.get() : nullptr;
  if (parking && parking->activeInHierarchy()) {
    DriveTo(*machine, parking->transform().position(), 0.5f);
    // Overrides the brake DriveTo may have just pressed, leaving speed to the throttle alone,
    // which is released within half a metre of the marker.
    Input::SetButton("Brake", false);
  } else {
    ReleaseAll();
  }
  return;
}

GW_AUTOPILOT_JOB(ExcavatorJob, 10);

}  // namespace gw
