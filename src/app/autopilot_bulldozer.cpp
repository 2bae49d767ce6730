// The bulldozer's jobs: cutting bushes (levels 5, 16) and knocking down walls (17, 20) with the
// blade lowered, then parking; pushing stones (8) or road blockers (11) into the zone. The blade
// moves through its slider's virtual axis, as the keys or the on-screen slider move it; the
// autopilot does the driving.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot.h"
#include "app/autopilot_job.h"
#include "level/gameplay_controller.h"
#include "common/level_keys.h"
#include "common/level_rules.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui/slider.h"
#include "tasks/checkpoint_chain.h"
#include "common/tags.h"

namespace gw {

namespace {

// Slider values (degrees) of the blade: low enough to cut and ram, and just low enough to push.
constexpr float kBladeWork = 4;
constexpr float kBladePush = -4;
constexpr float kNear = 9;           // metres: closer than this a piece off to the side needs room first
constexpr float kRoom = 14;          // ... and this far away there is room to turn onto it
constexpr float kAheadDegrees = 35;  // within this of straight ahead a piece can be driven through
// Pushing, in metres: the blade sits this far ahead of the machine's middle. The machine starts
// from a run-up point behind the barrier and follows the line from there through the barrier to
// the zone, aiming this far ahead; off the line by more than kOffLine, it starts again.
constexpr float kBladeReach = 2.5f;
constexpr float kLookAhead = 8;
constexpr float kRunUp = 12;
constexpr float kAtRunUp = 4;
constexpr float kOffLine = 8;
constexpr float kOnLine = 1.5f;

float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Degrees between the machine's heading and the way to `p`.
float OffHeading(GameObject* machine, const Vector3& p) {
  Vector3 fwd = machine->transform().forward(), to = p - machine->transform().position();
  fwd.y = to.y = 0;
  if (Flat(fwd) < 1e-3f || Flat(to) < 1e-3f) return 0;
  return glm::degrees(std::acos(Clamp(glm::dot(glm::normalize(fwd), glm::normalize(to)), -1, 1)));
}

GameObject* Nearest(const std::string& tag, const Vector3& from) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* go : GameObject::FindObjectsWithTag(tag)) {
    float d = Flat(go->transform().position() - from);
    if (d < bestDistance) best = go, bestDistance = d;
  }
  return best;
}

class BulldozerJob : public AutopilotJob {
 public:
  bool Step(Autopilot& pilot) override {
    GameMangere* gm = GameMangere::instance;
    GameObject* machine = GameObject::FindWithTag(tags::kPlayer);
    if (!gm || gm->GamePause || !machine) return false;
    const bool stones = CurrentRules().countsBarriers;
    SetBlade(stones ? kBladePush : kBladeWork);
    Vector3 target;
    if (!(stones ? Push(machine, &target) : Demolish(machine, &target))) {
      pilot.Release();
      return true;
    }
    pilot.Drive(machine, target);
    return true;
  }

 private:
  void SetBlade(float wanted);
  bool Demolish(GameObject* machine, Vector3* target);
  bool Push(GameObject* machine, Vector3* target);
  // Where to drive for `piece`: straight at it (past it by a few metres with `overshoot`), or
  // away from it first when it is too close and too far round to reach in one turn.
  Vector3 Through(GameObject* machine, const Vector3& piece, bool overshoot);

  bool backingOff_ = false;     // driving away to make room for a turn
  bool followingLine_ = false;  // behind a barrier, on the line to the zone
};

// Moves the blade slider with its virtual axis, as the keys or the on-screen slider would.
void BulldozerJob::SetBlade(float wanted) {
  GameObject* holder = GameObject::FindWithTag(tags::kSlider);
  Slider* slider = holder ? holder->GetComponent<Slider>() : nullptr;
  if (!slider) return;
  // The slider's value follows its axis: up the axis, up the value (the blade goes down).
  const float off = wanted - slider->value;
  Input::SetAxis("Blade", std::abs(off) < 0.75f ? 0.0f : off > 0 ? 1.0f : -1.0f);
}

Vector3 BulldozerJob::Through(GameObject* machine, const Vector3& piece, bool overshoot) {
  const Vector3 at = machine->transform().position();
  Vector3 away = at - piece;
  away.y = 0;
  const float distance = Flat(away);
  const float off = OffHeading(machine, piece);
  if (distance < kNear && off > kAheadDegrees) backingOff_ = true;
  if (backingOff_ && (distance > kRoom || off < kAheadDegrees)) backingOff_ = false;
  if (backingOff_) return piece + (distance > 0.1f ? away / distance : machine->transform().forward()) * (kRoom + 2);
  if (!overshoot) return piece;
  // Aim past the piece, so the blade goes right through it instead of stopping on it.
  Vector3 past = piece - at;
  past.y = 0;
  return piece + (Flat(past) > 0.1f ? past / Flat(past) : vec::forward) * 4.0f;
}

bool BulldozerJob::Demolish(GameObject* machine, Vector3* target) {
  if (GameObject* piece = Nearest(tags::kDestructible, machine->transform().position())) {
    *target = Through(machine, piece->transform().position(), true);
    return true;
  }
  // All down: the parking marker shows.
  LevelWiseCheckPoint* route = LevelWiseCheckPoint::instance;
  if (route && route->finishNewObj && route->finishNewObj->activeInHierarchy()) {
    *target = route->finishNewObj->transform().position();
    return true;
  }
  return false;
}

bool BulldozerJob::Push(GameObject* machine, Vector3* target) {
  GameObject* zone = nullptr;
  for (Behaviour* z : Engine::Get().FindComponents("TaskComplete"))
    if (z->isActiveAndEnabled()) zone = z->gameObject();
  const Vector3 at = machine->transform().position();
  GameObject* barrier = Nearest("Barriers", at);
  if (!zone || !barrier) return false;
  const Vector3 goal = zone->transform().position(), b = barrier->transform().position();
  Vector3 line = goal - b;
  line.y = 0;
  if (Flat(line) < 0.1f) return false;
  line /= Flat(line);
  // Where the machine is, measured along the line from the barrier to the zone and across it.
  const Vector3 side(line.z, 0, -line.x);
  Vector3 rel = at - b;
  rel.y = 0;
  const float along = glm::dot(rel, line), across = glm::dot(rel, side);
  const Vector3 runUp = b - line * kRunUp;
  // Off the line, or level with the barrier: first to the run-up point behind it.
  if (along > -kBladeReach || std::abs(across) > kOffLine) followingLine_ = false;
  // At the run-up point, or already right behind the barrier on the line.
  if (!followingLine_ && (Flat(runUp - at) < kAtRunUp || (along < -kBladeReach && std::abs(across) < kOnLine)))
    followingLine_ = true;
  if (followingLine_) {
    // Along the line through the barrier into the zone; the blade meets it on the way.
    *target = b + line * std::min(along + kLookAhead, 3.0f);
  } else {
    *target = Through(machine, runUp, false);
  }
  return true;
}

}  // namespace

GW_AUTOPILOT_JOB(BulldozerJob, 5, 8, 11, 16, 17, 20);

}  // namespace gw
