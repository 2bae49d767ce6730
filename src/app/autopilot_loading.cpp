// Level 14: the autopilot drives the excavator to the sand, lets the route bring the truck in
// beside it, then digs and pours two buckets into the truck's bed. It plays through the player's
// inputs only: the drive buttons, the mode switch and the arm's joystick axes. It reads the arm's
// joint angles and where the bed stands to know when a move is done.
#include "app/autopilot.h"
#include "app/autopilot_job.h"

#include <cmath>

#include "level/gameplay_controller.h"
#include "machines/car_controller.h"
#include "machines/excavator_diging.h"
#include "machines/excavator_tools_working.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui/ui_system.h"
#include "tasks/task_zone.h"
#include "common/tags.h"

namespace gw {

namespace {

const char* kArmAxes[] = {"Vertical1", "Horizontal1", "Vertical3", "Horizontal3"};
constexpr const char* kModeSwitch = "/Canvas/DrvCanvas/ExxcavatorAllTools/ModeSwitch";
constexpr float kCruise = 3.0f;       // m/s: slow enough to stop where the zone brakes it
constexpr float kSteerDeadband = 3;   // degrees
constexpr float kAngleTolerance = 1;  // degrees, for a joint
constexpr float kSwingTolerance = 2;  // degrees
constexpr float kReachTolerance = 0.3f;  // m
constexpr double kPourSeconds = 2.5;
constexpr float kNextBite = 20;        // degrees the swing moves on, away from the truck
constexpr float kTipDrawsIn = 0.8f;    // m the bucket's tip comes in as it opens
constexpr float kOverTheSides = 0.6f;  // m above the middle of the bed's load space

// Signed angle from `from` to `to` seen from above; positive turns right.
float BearingError(Vector3 from, Vector3 to) {
  from.y = to.y = 0;
  if (glm::length(from) < 0.05f || glm::length(to) < 0.05f) return 0;
  from = glm::normalize(from);
  to = glm::normalize(to);
  return glm::degrees(std::atan2(from.z * to.x - from.x * to.z, glm::dot(from, to)));
}

float Flat(Vector3 v) {
  v.y = 0;
  return glm::length(v);
}

// One arm pose: the joint angles a step drives to (negative: leave that joint alone).
struct Pose {
  float boom, stick, bucket;
};
constexpr Pose kDig{0, 70, 90};     // boom down, stick out, bucket open into the ground
constexpr Pose kCurl{-1, -1, 20};   // bucket closed on the sand
constexpr Pose kLift{55, 0, -1};    // boom up, stick in, clear of the truck's sides
constexpr Pose kTip{-1, -1, 125};   // bucket opened over the bed
constexpr Pose kCarry{-1, 0, 20};   // empty bucket back in, for the swing back

enum class Phase { Drive, Wait, ToArm, Dig, Curl, Lift, SwingToBed, Reach, Tip, Pour, Back, SwingToSand };

class LoadingJob : public AutopilotJob {
 public:
  bool Step(Autopilot& pilot) override;

 private:
  void DriveToZone(GameObject& excavator, const Vector3& zone);
  bool ToPose(const ExcavatorToolsWorking& arm, const Pose& pose);
  bool SwingTo(const Vector3& slew, const Vector3& target);
  void ReleaseArm();

  Phase phase_ = Phase::Drive;
  Ref<GameObject> excavator_;
  double pourEnd_ = 0;
  Vector3 sandDirection_{0, 0, 1};  // where the bucket digs, from the slew ring
};

void LoadingJob::ReleaseArm() {
  for (const char* a : kArmAxes) Input::SetAxis(a, 0);
}

void LoadingJob::DriveToZone(GameObject& excavator, const Vector3& zone) {
  Transform& t = excavator.transform();
  auto* car = excavator.GetComponent<CarController>();
  float speed = car ? car->speed : 0;
  float error = BearingError(t.forward(), zone - t.position());
  Input::SetButton("Throttle", speed < kCruise);
  Input::SetButton("Brake", speed > kCruise + 1);
  Input::SetButton("Left", error < -kSteerDeadband);
  Input::SetButton("Right", error > kSteerDeadband);
}

// Moves every joint the pose names toward its angle at full deflection; true once all are there.
bool LoadingJob::ToPose(const ExcavatorToolsWorking& arm, const Pose& pose) {
  auto joint = [](const char* axis, float now, float want) {
    float v = want < 0 || std::abs(want - now) <= kAngleTolerance ? 0.f : want > now ? 1.f : -1.f;
    Input::SetAxis(axis, v);
    return v == 0;
  };
  bool boom = joint("Vertical1", arm.bigArmAngle, pose.boom);
  bool stick = joint("Vertical3", arm.smallArmAngle, pose.stick);
  bool bucket = joint("Horizontal3", arm.scoopToolAngle, pose.bucket);
  return boom && stick && bucket;
}

bool LoadingJob::SwingTo(const Vector3& slew, const Vector3& target) {
  ExcavatorDiging* probe = ExcavatorDiging::insance;
  if (!probe) return false;
  float error = BearingError(probe->transform()->position() - slew, target - slew);
  bool there = std::abs(error) <= kSwingTolerance;
  Input::SetAxis("Horizontal1", there ? 0.f : error > 0 ? 1.f : -1.f);
  return there;
}

bool LoadingJob::Step(Autopilot& pilot) {
  GameMangere* gm = GameMangere::instance;
  if (!gm || gm->GamePause) return false;
  if (phase_ == Phase::Drive) {
    TaskComplete* zone = nullptr;
    for (Behaviour* b : Engine::Get().FindComponents("TaskComplete"))
      if (b->isActiveAndEnabled()) zone = static_cast<TaskComplete*>(b);
    if (!zone) return false;
    GameObject* machine = GameObject::FindWithTag(tags::kPlayer);
    if (zone->TempExxcavator || !machine) {
      // Set aside at the sand; the zone hands it back once the truck is parked.
      excavator_ = zone->TempExxcavator;
      pilot.Release();
      if (excavator_) phase_ = Phase::Wait;
      return true;
    }
    DriveToZone(*machine, zone->transform()->position());
    return true;
  }
  GameObject* excavator = excavator_.get();
  // While the truck is the player's machine the route driving brings it in.
  if (!excavator || !excavator->CompareTag(tags::kPlayer)) return false;

  auto* arm = excavator->GetComponentInChildren<ExcavatorToolsWorking>();
  Transform* upper = excavator->transform().Find("UpperStructure");
  Behaviour* bed = nullptr;
  for (Behaviour* b : Engine::Get().FindComponents("DumperTruckTasks"))
    if (b->isActiveAndEnabled()) bed = b;
  if (!arm || !upper || !bed) return false;
  pilot.Release();
  const Vector3 slew = upper->position();
  const Vector3 bedAt = bed->transform()->position();
  const double now = Time::realtimeSinceStartup;

  switch (phase_) {
    case Phase::Drive:
    case Phase::Wait:
      phase_ = Phase::ToArm;
      break;
    case Phase::ToArm:
      if (gm->InDriveMode) UiSystem::Click(kModeSwitch);
      if (!gm->InDriveMode) {
        if (ExcavatorDiging* probe = ExcavatorDiging::insance) sandDirection_ = probe->transform()->position() - slew;
        phase_ = Phase::Dig;
      }
      break;
    case Phase::Dig:
      if (ToPose(*arm, kDig)) phase_ = Phase::Curl;
      break;
    case Phase::Curl:
      if (ToPose(*arm, kCurl)) phase_ = Phase::Lift;
      break;
    case Phase::Lift:
      if (ToPose(*arm, kLift)) phase_ = Phase::SwingToBed;
      break;
    case Phase::SwingToBed:
      if (SwingTo(slew, bedAt)) phase_ = Phase::Reach;
      break;
    case Phase::Reach: {
      // Boom and stick bring the bucket over the bed, a little past its middle and just above
      // its sides: opening the bucket draws it in and down.
      ExcavatorDiging* probe = ExcavatorDiging::insance;
      if (!probe) break;
      const Vector3 tip = probe->transform()->position();
      float out = Flat(bedAt - slew) + kTipDrawsIn - Flat(tip - slew);
      float up = bedAt.y + kOverTheSides - tip.y;
      bool stickStop = (out > 0 && arm->smallArmAngle >= ExcavatorToolsWorking::kStickMax - kAngleTolerance) ||
                       (out < 0 && arm->smallArmAngle <= kAngleTolerance);
      bool boomStop = (up > 0 && arm->bigArmAngle >= ExcavatorToolsWorking::kBoomMax - kAngleTolerance) ||
                      (up < 0 && arm->bigArmAngle <= kAngleTolerance);
      bool reached = std::abs(out) <= kReachTolerance || stickStop;
      bool level = std::abs(up) <= kReachTolerance || boomStop;
      Input::SetAxis("Vertical3", reached ? 0.f : out > 0 ? 1.f : -1.f);
      Input::SetAxis("Vertical1", level ? 0.f : up > 0 ? 1.f : -1.f);
      if (reached && level) phase_ = Phase::Tip;
      break;
    }
    case Phase::Tip:
      if (ToPose(*arm, kTip)) {
        phase_ = Phase::Pour;
        pourEnd_ = now + kPourSeconds;
      }
      break;
    case Phase::Pour:
      ReleaseArm();
      if (now >= pourEnd_) phase_ = Phase::Back;
      break;
    case Phase::Back:
      if (ToPose(*arm, kCarry)) {
        // The last bite left a hole; the next one is taken a little further round, away from the truck.
        const float a = glm::radians(kNextBite);
        const Vector3 d = sandDirection_;
        sandDirection_ = Vector3(d.x * std::cos(a) - d.z * std::sin(a), d.y, d.x * std::sin(a) + d.z * std::cos(a));
        phase_ = Phase::SwingToSand;
      }
      break;
    case Phase::SwingToSand:
      if (SwingTo(slew, slew + sandDirection_)) phase_ = Phase::Dig;
      break;
  }
  return true;
}

}  // namespace

GW_AUTOPILOT_JOB(LoadingJob, 14);

}  // namespace gw
