#pragma once
// The bulldozer's blade: arm and blade collider take the angle of the HUD's blade slider every
// frame, and the gameplay controller learns whether the blade is low enough to knock bricks.
#include "machines/missing_parts.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/slider.h"

namespace gw {

class BulldozerToolsWorking : public Behaviour {
 public:
  static void Describe(Reflection<BulldozerToolsWorking>& r);

  // At or above this slider angle (degrees) the blade is low enough.
  static constexpr float kLowEnough = -4;

  Ref<GameObject> bigArm, collider, shovelNew, shovelOld;
  float bigArmSpeed = 25;
  Ref<Slider> Shoval;

  void Start() override;
  void Update() override;

 private:
  MissingParts missing_;
};

}  // namespace gw
