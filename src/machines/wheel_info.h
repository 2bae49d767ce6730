#pragma once
// One wheel of the excavator's drive model: its collider, the model placed at it, and what the
// last physics step asked of it.
#include "platform/physics/wheel_collider.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace gw {

struct WheelInfo {
  static void Describe(StructReflection<WheelInfo>& r) {
    r.field("collider", &WheelInfo::collider)
        .field("visual", &WheelInfo::visual)
        .field("torque", &WheelInfo::torque)
        .field("brakeTorque", &WheelInfo::brakeTorque)
        .field("slip", &WheelInfo::slip);
  }
  Ref<WheelCollider> collider;
  Ref<Transform> visual;
  float torque = 0;       // N·m, motor torque to apply
  float brakeTorque = 0;  // N·m
  bool slip = false;
};

}  // namespace gw
