#pragma once
// The force model of the wheels of one body, run once per physics step before the Bullet step.
//
// Suspension: a ray along the body's down axis from each wheel's mount point finds the ground;
// the spring carries the wheel's share of the body's weight at the rest point plus
// spring · (compression - rest) and damper · compression speed, never pulling.
// Grip, in sub-steps: each wheel's spin takes the motor torque, loses the brake torque and the
// rolling resistance (never past standstill), then the tyre pushes the body along its rolling
// direction just hard enough to roll without slipping, and across it to cancel the sideways slip,
// each within stiffness · load. The sub-steps let the wheels share the body's motion (one wheel's
// push changes what the others see); all the pushes go to Bullet as forces at the contact points.
#include "platform/physics/physics_records.h"

namespace gw::bullet {

class Scene;

class WheelDrive {
 public:
  static void Run(Scene& scene, BodyRecord& body, float dt);
};

}  // namespace gw::bullet
