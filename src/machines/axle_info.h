#pragma once
// A pair of wheels of the excavator's drive model, left and right, with its share of the torque.
#include "machines/wheel_info.h"

namespace gw {

struct AxleInfo {
  static void Describe(StructReflection<AxleInfo>& r) {
    r.field("leftWheel", &AxleInfo::leftWheel)
        .field("rightWheel", &AxleInfo::rightWheel)
        .field("motor", &AxleInfo::motor)
        .field("steering", &AxleInfo::steering)
        .field("steerCoeff", &AxleInfo::steerCoeff)
        .field("torque", &AxleInfo::torque)
        .field("axleRpm", &AxleInfo::axleRpm)
        .field("axleSlip", &AxleInfo::axleSlip);
  }
  WheelInfo leftWheel, rightWheel;
  bool motor = true;       // driven
  bool steering = false;   // steered
  float steerCoeff = 1;    // multiplies the steering angle; negative turns the other way
  float torque = 0;        // this axle's share, N·m
  float axleRpm = 0;       // mean absolute wheel speed
  bool axleSlip = false;
};

}  // namespace gw
