#include "level/worker_control.h"

#include <cmath>

#include "common/level_keys.h"
#include "common/level_rules.h"
#include "common/tags.h"
#include "level/orbit_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace gw {

LeftJoystickPlayerController* LeftJoystickPlayerController::instance = nullptr;

namespace {
constexpr float kHeadingFollow = 5.0f;  // how fast the heading catches up with the camera's yaw
}

void LeftJoystickPlayerController::Describe(Reflection<LeftJoystickPlayerController>& r) {
  r.field("leftJoystick", &LeftJoystickPlayerController::leftJoystick)
      .field("rotationTarget", &LeftJoystickPlayerController::rotationTarget)
      .field("moveSpeed", &LeftJoystickPlayerController::moveSpeed)
      .field("rotationSpeed", &LeftJoystickPlayerController::rotationSpeed)
      .field("animator", &LeftJoystickPlayerController::animator);
}
GW_REGISTER_COMPONENT(LeftJoystickPlayerController)

void LeftJoystickPlayerController::OnEnable() {
  // A level that starts on foot keeps the worker where the scene put him; elsewhere he starts at his marker.
  if (CurrentRules().startsOnFoot) return;
  if (GameObject* marker = GameObject::FindWithTag(tags::kWorkerJoy)) transform()->SetPosition(marker->transform().position());
}

void LeftJoystickPlayerController::Start() {
  instance = this;
  rigidBody = GetComponent<Rigidbody>();
  if (!rigidBody) log::Error("A RigidBody component is required on this game object.");
  if (!leftJoystick) log::Error("The left joystick is not attached.");
  if (!rotationTarget) log::Error("The target rotation game object is not attached.");
}

void LeftJoystickPlayerController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LeftJoystickPlayerController::Footsteps(bool on) {
  if (AudioSource* steps = GetComponent<AudioSource>()) steps->SetEnabled(on);
}

void LeftJoystickPlayerController::FixedUpdate() {
  const float dt = Time::deltaTime;
  Vector2 stick = leftJoystick ? leftJoystick->vector() : Vector2(0, 0);
  leftJoystickInput = {stick.x, stick.y, 0};

  if (glm::length(leftJoystickInput) < 1e-5f) {
    if (animator) {
      animator->SetBool("Idle", true);
      animator->SetBool("Walk", false);
    }
    Footsteps(false);
    return;
  }

  // Scaling each axis by the angle's cosine and sine shortens diagonals (to about 0.71 at full
  // deflection) while straight pushes keep their length.
  float a = std::atan2(stick.y, stick.x);
  Vector3 direction{stick.x * std::abs(std::cos(a)), 0, stick.y * std::abs(std::sin(a))};
  leftJoystickInput = transform()->TransformDirection(direction) * moveSpeed;

  if (rotationTarget && glm::length(direction) > 0) {
    rotationTarget->localRotation = glm::slerp(rotationTarget->localRotation, LookRotation(direction),
                                               Clamp(dt * static_cast<float>(rotationSpeed), 0, 1));
  }

  if (MouseOrbitImproved* orbit = MouseOrbitImproved::instance) {
    tempRotation = Lerp(tempRotation, orbit->GetX(), dt * kHeadingFollow);
    transform()->SetRotation(AngleAxis(tempRotation, vec::up));
  }

  if (animator) {
    animator->SetBool("Idle", false);
    animator->SetBool("Walk", true);
    Footsteps(Prefs::GetInt(keys::kSoundOnOff) != 1);
    animator->SetFloat("speed", glm::length(leftJoystickInput) / moveSpeed);
  }

  // Moves by the input times moveSpeed twice over: the walking pace is the direction's length
  // times moveSpeed squared.
  if (rigidBody) rigidBody->MovePosition(transform()->position() + leftJoystickInput * dt * moveSpeed);
}

}  // namespace gw
