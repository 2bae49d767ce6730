#pragma once
// The worker on foot: walks his rigid body on his on-screen joystick, turns his model toward
// where he walks, keeps his heading with the orbit camera's yaw, and switches the walk and idle
// animation and the footsteps. Runs in the physics step.
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/vehicle/joystick_input.h"

namespace gw {

class LeftJoystickPlayerController : public Behaviour {
 public:
  static void Describe(Reflection<LeftJoystickPlayerController>& r);
  static LeftJoystickPlayerController* instance;

  Ref<JoystickInput> leftJoystick;
  Ref<Transform> rotationTarget;
  float moveSpeed = 6.0f;
  int rotationSpeed = 8;
  Ref<Animator> animator;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Footsteps(bool on);

  Vector3 leftJoystickInput{0, 0, 0};
  Ref<Rigidbody> rigidBody;
  float tempRotation = 0.0f;
};

}  // namespace gw
