/*
 * Turns held buttons into two joint angles and empties the bed on its way down. FixedUpdate
 * changes the drive value and Tilt applies it to both angles; the bed angle then arms
 * `ActivateParticles` and later starts the drain. SandFilling does one drain step and starts
 * itself anew until `counter` reaches the limit, so `counter` holds the drain's progress across
 * those runs.
 */
#include "machines/dumper_tool_working.h"

#include <algorithm>

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/set_shown.h"
#include "platform/anim/animator.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace gw {

DumperToolWorking* DumperToolWorking::instance = nullptr;

namespace {

// The heap a loaded truck starts with in the sand-drop levels.
const Vector3 kLoadedHeapScale{747, 1176, 450};
constexpr float kDrainStep = -7;     // heap y scale per drain step
constexpr float kDrainCounterStep = 0.01f;


}  // namespace

void DumperToolWorking::Describe(Reflection<DumperToolWorking>& r) {
  r.field("dumperBack", &DumperToolWorking::dumperBack)
      .field("dumperBackBar", &DumperToolWorking::dumperBackBar)
      .field("dumperBackSpeed", &DumperToolWorking::dumperBackSpeed)
      .field("dumperBackBarSpeed", &DumperToolWorking::dumperBackBarSpeed)
      .field("ActivateParticles", &DumperToolWorking::ActivateParticles)
      .field("fillingSpeedCounter", &DumperToolWorking::fillingSpeedCounter)
      .field("counter", &DumperToolWorking::counter)
      .field("dumperSand", &DumperToolWorking::dumperSand)
      .field("dumperSandDummy", &DumperToolWorking::dumperSandDummy)
      .field("particlesSand", &DumperToolWorking::particlesSand)
      .field("dumperParticles", &DumperToolWorking::dumperParticles)
      .field("DumperStones", &DumperToolWorking::DumperStones)
      .field("Up", &DumperToolWorking::Up)
      .field("Dwon", &DumperToolWorking::Dwon)
      .field("TempValue", &DumperToolWorking::TempValue)
      .field("bedAngle", &DumperToolWorking::bedAngle)
      .field("barAngle", &DumperToolWorking::barAngle);
}

void DumperToolWorking::Start() {
  instance = this;
  Up = false;
  Dwon = false;
  if (CurrentRules().sandJob) {
    SetShown(dumperSand, true, "dumperSand");
    if (dumperSand) dumperSand->transform().localScale = kLoadedHeapScale;
  }
}

void DumperToolWorking::OnDestroy() {
  // A newer instance may have taken the pointer already; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

void DumperToolWorking::FixedUpdate() {
  const float dt = Time::deltaTime;
  // The drive value is held in [-1, 1]: lowering reaches full speed in one step, raising builds
  // up, and either stops where it is when its button is let go.
  if (Up) {
    // A negative drive value shrinks the angles, so `Up` lowers the bed and `Dwon` raises it. At
    // dt 0.02 this falls by 1 per step, while raising gains 0.1.
    TempValue = std::max(TempValue - 50 * dt, -1.0f);
    Tilt(dt);
  }
  if (Dwon) {
    TempValue = std::clamp(TempValue + 5 * dt, 0.0f, 1.0f);
    Tilt(dt);
  }

  const bool loaded = dumperSand && dumperSand->activeSelf();
  // Reaching 20 degrees loaded sets the flag; falling below clears it and starts the drain.
  // `loaded` is tested again then, since the heap may be gone.
  if (bedAngle >= kDrainAngle && !ActivateParticles && loaded) {
    ActivateParticles = true;
    SetShown(dumperParticles, false, "dumperParticles");
  } else if (bedAngle < kDrainAngle && ActivateParticles) {
    ActivateParticles = false;
    SetShown(dumperParticles, true, "dumperParticles");
    if (loaded) StartRoutine(SandFilling(0));
  }
}

void DumperToolWorking::Tilt(float dt) {
  // At full drive and default speeds the bar needs about 0.67 s to its stop and the bed about 1.15
  // s, so each is clamped on its own.
  bedAngle = std::clamp(bedAngle + dumperBackSpeed * dt * TempValue, 0.0f, kBedTop);
  barAngle = std::clamp(barAngle + dumperBackBarSpeed * dt * TempValue, 0.0f, kBarTop);
  WriteJoint(dumperBack, bedAngle);
  WriteJoint(dumperBackBar, barAngle);
}

void DumperToolWorking::WriteJoint(const Ref<GameObject>& joint, float angle) const {
  // A missing joint is skipped, yet its angle still counts, so the drain works without the bed's
  // object.
  if (!joint) return;
  Transform& t = joint->transform();
  t.SetLocalEulerAngles(Vector3(angle, t.localEulerAngles().y, 0));
}

Routine DumperToolWorking::SandFilling(float value) {
  co_await WaitForSeconds(0.01f);
  fillingSpeedCounter = kDrainStep;
  counter -= kDrainCounterStep;
  if (dumperSand) {
    Vector3& scale = dumperSand->transform().localScale;
    // A heap that is already flat stays flat.
    scale.y = std::max(scale.y + fillingSpeedCounter, 0.0f);
  }
  SetShown(particlesSand, true, "particlesSand");
  // The first run gets 0 and the rest 0.3: from 1 in steps of 0.01 the drain takes about 70 runs,
  // lowering a heap of 1176 by about 490 before it is hidden.
  if (counter <= value) {
    counter = 1;
    SetShown(dumperSand, false, "dumperSand");
    SetShown(dumperParticles, false, "dumperParticles");
    SetShown(dumperSandDummy, true, "dumperSandDummy");
    if (Animator* anim = particlesSand ? particlesSand->GetComponent<Animator>() : nullptr) anim->SetEnabled(true);
    // Tipping again during a drain can start a second chain on the same `counter`; the first to
    // finish ends both.
    StopAllRoutines();
    co_return;
  }
  StartRoutine(SandFilling(0.3f));
}

}  // namespace gw

using gw::DumperToolWorking;
GW_REGISTER_COMPONENT(DumperToolWorking)
