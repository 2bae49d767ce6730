#include "platform/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_views.h"

namespace gw {

namespace {

constexpr float kLookRaise = 1.0f;       // aim at the cab, not at the wheels
constexpr float kGroundClearance = 0.5f;
constexpr float kGroundProbeRise = 10.0f;  // the ground check starts this far above the camera
constexpr float kGroundProbe = 100.0f;     // and looks this far below it

// Critically damped spring towards `goal`: no overshoot, and the same glide at any frame rate.
Vector3 SmoothDamp(const Vector3& current, const Vector3& goal, Vector3& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  float omega = 2.0f / std::max(smoothTime, 1e-4f);
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 offset = current - goal;
  Vector3 pull = (velocity + omega * offset) * dt;
  velocity = (velocity - omega * pull) * decay;
  return goal + (offset + pull) * decay;
}

template <class F, class... A>
void CallHook(const F& hook, A... args) {
  if (hook) hook(args...);
}

}  // namespace

void FollowCamera::Describe(Reflection<FollowCamera>& r) {
  r.field("viewSwitchCounter", &FollowCamera::viewSwitchCounter)
      .field("smoothTime", &FollowCamera::smoothTime)
      .method("SwitchView", &FollowCamera::SwitchView)
      .method("Retarget", &FollowCamera::Retarget);
}
GW_REGISTER_COMPONENT(FollowCamera)

void FollowCamera::Retarget() { Follow(GameObject::FindWithTag("Player")); }

GameObject* FollowCamera::target() {
  if (!target_) Retarget();
  return target_.get();
}

void FollowCamera::Follow(GameObject* machine) {
  if (target_.get() == machine) return;
  target_ = machine;
  snap_ = true;
}

VehicleViews* FollowCamera::Views() const {
  GameObject* machine = target_.get();
  return machine ? machine->GetComponent<VehicleViews>() : nullptr;
}

void FollowCamera::SwitchView() {
  viewSwitchCounter += 1;
  if (viewSwitchCounter >= 3) {
    viewSwitchCounter = 0;
    SetEnabled(true);
    CallHook(onHideOrbitHint);
    CallHook(onOrbitCamera, false);
    CallHook(onDriverFigure, true);
    view_ = View::Chase;
    return;
  }
  target();  // the views asked about are those of the machine followed now
  VehicleViews* views = Views();
  if (viewSwitchCounter == 1) {
    if (views && views->hoodView) {
      view_ = View::Hood;
      CallHook(onDriverFigure, false);
      return;
    }
    viewSwitchCounter = 2;  // no hood view: this press goes on to the next view
  }
  if (viewSwitchCounter == 2) {
    if (views && views->wheelView) {
      view_ = View::Wheel;
      return;
    }
    CallHook(onDriverFigure, true);
    SetEnabled(false);
    CallHook(onOrbitCamera, true);
    // Whenever this camera comes back on, it comes back behind the machine.
    view_ = View::Chase;
  }
}

void FollowCamera::PollViewButton() {
  if (!Input::GetButtonDown("View") || buttonFrame_ == Time::frameCount) return;
  buttonFrame_ = Time::frameCount;
  SwitchView();
}

void FollowCamera::OnEnable() { snap_ = true; }

void FollowCamera::FixedUpdate() {
  ++stepsSinceFrame_;
  sinceStep_ -= Time::fixedDeltaTime;
}

void FollowCamera::Update() { PollViewButton(); }

void FollowCamera::LateUpdate() {
  GameObject* machine = target();
  if (!machine) return;
  Pose shown = ShownMachinePose();
  VehicleViews* views = Views();
  Transform* viewPoint = nullptr;
  if (views && view_ == View::Hood) viewPoint = views->hoodView.get();
  if (views && view_ == View::Wheel) viewPoint = views->wheelView.get();
  if (viewPoint) {
    PlaceAt(shown, *viewPoint);
  } else {
    view_ = View::Chase;  // the machine has no such view (any more)
    PlaceChase(shown, Time::deltaTime);
  }
  snap_ = false;
}

FollowCamera::Pose FollowCamera::MachinePose() const {
  const Transform& t = target_->transform();
  return {t.position(), t.rotation()};
}

FollowCamera::Pose FollowCamera::ShownMachinePose() {
  // sinceStep_ mirrors the engine's unspent physics time: frame time in, one step out per step.
  // Starting it at 0 on a snap can only put it behind the engine's, and the clamp below takes
  // that up within a few frames.
  sinceStep_ += Time::deltaTime;
  Pose now = MachinePose();
  int steps = std::exchange(stepsSinceFrame_, 0);
  Pose lastFrame = std::exchange(lastFrame_, now);
  if (snap_) {
    stepStart_ = now;
    sinceStep_ = 0;
    return now;
  }
  if (steps > 0) {
    // The last step started where the machine was at the end of the previous frame, or, after
    // several steps in one frame, part of the way along.
    float along = static_cast<float>(steps - 1) / static_cast<float>(steps);
    stepStart_ = {glm::mix(lastFrame.position, now.position, along), glm::slerp(lastFrame.rotation, now.rotation, along)};
  }
  float step = Time::fixedDeltaTime;
  sinceStep_ = std::clamp(sinceStep_, 0.0f, step);
  float a = step > 0 ? sinceStep_ / step : 1.0f;
  return {glm::mix(stepStart_.position, now.position, a), glm::slerp(stepStart_.rotation, now.rotation, a)};
}

Vector3 FollowCamera::ChasePoint(const Pose& machine) const {
  const VehicleViews* views = Views();
  float distance = views ? views->distance : VehicleViews::kDefaultDistance;
  float height = views ? views->height : VehicleViews::kDefaultHeight;
  Vector3 ahead = machine.rotation * vec::forward;
  ahead.y = 0;
  if (glm::dot(ahead, ahead) < 1e-8f) {
    // Nose straight up or down: stay on the side the camera is on.
    ahead = machine.position - transform()->position();
    ahead.y = 0;
    if (glm::dot(ahead, ahead) < 1e-8f) ahead = vec::forward;
  }
  ahead = glm::normalize(ahead);
  return machine.position - ahead * distance + vec::up * height;
}

void FollowCamera::PlaceChase(const Pose& machine, float dt) {
  Vector3 goal = ChasePoint(machine);
  Vector3 at = goal;
  if (snap_) {
    velocity_ = vec::zero;
  } else {
    at = SmoothDamp(transform()->position(), goal, velocity_, smoothTime, dt);
  }
  KeepAboveGround(machine, at);
  transform()->SetPosition(at);
  transform()->LookAt(machine.position + vec::up * kLookRaise);
}

void FollowCamera::PlaceAt(const Pose& machine, const Transform& viewPoint) {
  // The view point rides on the machine: take its place relative to the machine as it is now
  // and put it on the interpolated pose.
  Pose now = MachinePose();
  Quaternion back = glm::inverse(now.rotation);
  Vector3 offset = back * (viewPoint.position() - now.position);
  Quaternion turn = back * viewPoint.rotation();
  transform()->SetPosition(machine.position + machine.rotation * offset);
  transform()->SetRotation(machine.rotation * turn);
  velocity_ = vec::zero;  // leaving this view for the chase view starts the glide from rest
}

void FollowCamera::KeepAboveGround(const Pose& machine, Vector3& camera) const {
  // Look down from well above both, so a slope rising behind the machine is seen from above.
  // Ground is what does not move: the machine itself and loose bodies are passed through.
  Vector3 from{camera.x, std::max(camera.y, machine.position.y) + kGroundProbeRise, camera.z};
  for (const RaycastHit& hit : Physics::RaycastAll(from, vec::down, kGroundProbeRise + kGroundProbe)) {
    if (hit.rigidbody()) continue;
    camera.y = std::max(camera.y, hit.point.y + kGroundClearance);
    return;
  }
  // Nothing under the camera (off the map, or no physics at all): at least stay above the machine.
  camera.y = std::max(camera.y, machine.position.y + kGroundClearance);
}

}  // namespace gw
