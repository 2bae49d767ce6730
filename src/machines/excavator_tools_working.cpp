/*
 * Integrates four stick axes into joint angles for the digging arm. Start seeds the stored angles
 * from the scene pose and looks for the drive model among the parents. Update then adds speed
 * times frame time times deflection to a stored angle, clamps it and writes it to the joint, so
 * after the start the joints are written but not read back. The swing has no stored angle and
 * turns without a stop. Update ends by publishing isShovelUp from the bucket's stored angle.
 */
#include "machines/excavator_tools_working.h"

#include <algorithm>
#include <cmath>

#include "level/gameplay_controller.h"
#include "machines/car_controller.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"

namespace gw {

bool ExcavatorToolsWorking::isShovelUp = false;

namespace {

// The axis value counted this frame: 0 inside the dead zone.
float Deflection(const char* axis) {
  // A value of exactly 0.5 passes and stays 0.5, as the dead zone is not subtracted. A value
  // beyond 1 in size counts as 0, not as full deflection.
  float v = Input::GetAxis(axis);
  return std::abs(v) >= ExcavatorToolsWorking::kDeadZone && std::abs(v) <= 1 ? v : 0;
}

// A joint's angle as it starts, in the joint's own range: a start pose written just below 0
// (359.9) counts as 0, not as the far stop.
float StartAngle(const Ref<GameObject>& joint, float max) {
  if (!joint) return 0;
  float z = joint->transform().localEulerAngles().z;
  // Above 180 the angle is read as negative: 350 becomes -10 and ends at 0, while 100 on the boom
  // ends at its stop of 55.
  if (z > 180) z -= 360;
  return std::clamp(z, 0.0f, max);
}

// Replaces the whole local rotation, so a joint driven here turns about z with x and y at 0.
void Pose(const Ref<GameObject>& joint, float angle) {
  if (joint) joint->transform().SetLocalEulerAngles({0, 0, angle});
}

}  // namespace

void ExcavatorToolsWorking::Describe(Reflection<ExcavatorToolsWorking>& r) {
  r.field("bigArm", &ExcavatorToolsWorking::bigArm)
      .field("smallArm", &ExcavatorToolsWorking::smallArm)
      .field("scoopTool", &ExcavatorToolsWorking::scoopTool)
      .field("baseRotate", &ExcavatorToolsWorking::baseRotate)
      .field("targetObject", &ExcavatorToolsWorking::targetObject)
      .field("bigArmSpeed", &ExcavatorToolsWorking::bigArmSpeed)
      .field("smallArmSpeed", &ExcavatorToolsWorking::smallArmSpeed)
      .field("baseArmSpeed", &ExcavatorToolsWorking::baseArmSpeed)
      .field("scoopToolSpeed", &ExcavatorToolsWorking::scoopToolSpeed)
      .field("bigArmAngle", &ExcavatorToolsWorking::bigArmAngle)
      .field("smallArmAngle", &ExcavatorToolsWorking::smallArmAngle)
      .field("scoopToolAngle", &ExcavatorToolsWorking::scoopToolAngle);
}
GW_REGISTER_COMPONENT(ExcavatorToolsWorking)

void ExcavatorToolsWorking::Start() {
  // Only the numbers are clamped here; a joint keeps its scene pose until its own axis first
  // moves.
  bigArmAngle = StartAngle(bigArm, kBoomMax);
  smallArmAngle = StartAngle(smallArm, kStickMax);
  scoopToolAngle = StartAngle(scoopTool, kBucketMax);
  isShovelUp = scoopToolAngle <= kBucketUpMax;
  driveModel_ = gameObject()->GetComponentInParent<CarController>();
  if (!driveModel_) log::Error("ExcavatorToolsWorking: {} has no drive model for its fuel", gameObject()->path());
}

// The flag outlives no excavator: the next play scene starts with the bucket down.
void ExcavatorToolsWorking::OnDestroy() { isShovelUp = false; }

CarController* ExcavatorToolsWorking::DriveModel() { return driveModel_.get(); }

void ExcavatorToolsWorking::Update() {
  GameMangere* gm = GameMangere::instance;
  CarController* car = DriveModel();
  // When the arm is locked this way isShovelUp keeps its last value, since the line that refreshes
  // it is not reached.
  if ((gm && gm->InDriveMode) || !car || car->Health <= 0) return;
  float dt = Time::deltaTime;
  if (float v = Deflection("Vertical1")) {
    // At 25 degrees per second, full stick and a frame of 0.02 s, the boom gains 0.5 degrees.
    bigArmAngle = std::clamp(bigArmAngle + bigArmSpeed * dt * v, 0.0f, kBoomMax);
    Pose(bigArm, bigArmAngle);
  }
  if (float v = Deflection("Horizontal1"); v && baseRotate) baseRotate->transform().Rotate(vec::forward, baseArmSpeed * dt * v);
  if (float v = Deflection("Vertical3")) {
    smallArmAngle = std::clamp(smallArmAngle + smallArmSpeed * dt * v, 0.0f, kStickMax);
    Pose(smallArm, smallArmAngle);
  }
  if (float v = Deflection("Horizontal3")) {
    scoopToolAngle = std::clamp(scoopToolAngle + scoopToolSpeed * dt * v, 0.0f, kBucketMax);
    Pose(scoopTool, scoopToolAngle);
  }
  isShovelUp = scoopToolAngle >= 0 && scoopToolAngle <= kBucketUpMax;
}

}  // namespace gw
