#pragma once
// The excavator's arm in work mode: four joystick axes turn the swing, boom, stick and bucket.
// Publishes whether the bucket is held up (able to hold sand).
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class CarController;

class ExcavatorToolsWorking : public Behaviour {
 public:
  static void Describe(Reflection<ExcavatorToolsWorking>& r);
  static bool isShovelUp;

  // Joint travel, degrees.
  static constexpr float kBoomMax = 55, kStickMax = 118, kBucketMax = 125;
  static constexpr float kBucketUpMax = 80;  // at or below: the bucket holds sand
  // Stick deflection below this moves nothing.
  static constexpr float kDeadZone = 0.5f;

  Ref<GameObject> bigArm, smallArm, scoopTool, baseRotate, targetObject;
  float bigArmSpeed = 25;  // degrees per second at full deflection
  float smallArmSpeed = 25;
  float baseArmSpeed = 25;
  float scoopToolSpeed = 25;
  // The joints' angles, kept here and written to the joints: an angle read back from a
  // rotation can come out as 359.99 for 0 and would jump to the far stop.
  float bigArmAngle = 0, smallArmAngle = 0, scoopToolAngle = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // This excavator's own drive model (its fuel), not whichever started last.
  CarController* DriveModel();
  Ref<CarController> driveModel_;
};

}  // namespace gw
