#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/time.h"
#include "platform/vehicle/steering_settings.h"

namespace gw {

namespace {

constexpr float kKmhPerMs = 3.6f;
// The last tenth below top speed fades the torque out, so the machine settles at its limit
// instead of hunting around it; above the limit the engine holds it back.
constexpr float kGovernorBand = 0.1f;
// Pressing against the motion faster than this brakes; slower, it drives the other way.
constexpr float kDirectionChangeSpeed = 0.5f;  // m/s
// With no pedal held, or above top speed, this share of the full brake stands in for engine
// braking: let go of the pedal and the machine stops within a couple of seconds, as an arcade
// site game's machines do, instead of coasting on.
constexpr float kEngineBrake = 0.25f;
// Pulling away the engine gives up to this much more than its rated torque, fading out by top
// speed, so a machine picks up speed briskly yet settles at its limit.
constexpr float kLaunchBoost = 1.0f;
// Steering input reaches full lock in a quarter of a second.
constexpr float kSteerRate = 4.0f;  // per second
// Full lock is narrowed as the speed rises so that a turn never asks more than this sideways
// acceleration: just inside the tyres' grip (1 g), so a fast turn neither rolls nor ploughs on.
constexpr float kMaxCornering = 0.9f * 9.81f;  // m/s²
constexpr float kIdlePitch = 0.8f;
constexpr float kTopPitch = 1.8f;
// A knock faster than this, along the contact normal, is a crash.
constexpr float kCrashSpeed = 4.0f;  // m/s

// How far the wheel's suspension is pushed in: 0 hanging free, 1 fully in.
float Compression(const WheelCollider& wheel) {
  if (!wheel.isGrounded() || wheel.suspensionDistance <= 0) return 0;
  Vector3 hub;
  Quaternion turn;
  wheel.GetWorldPose(hub, turn);
  Vector3 mount = wheel.transform()->TransformPoint(wheel.center);
  Vector3 down = wheel.frameRotation() * vec::down;
  float travel = glm::dot(hub - mount, down);
  return 1.0f - Clamp(travel / wheel.suspensionDistance, 0.0f, 1.0f);
}

}  // namespace

bool VehicleController::soundOff = false;
std::function<bool()> VehicleController::muteWhen;

void VehicleWheel::Describe(StructReflection<VehicleWheel>& r) {
  r.field("collider", &VehicleWheel::collider).field("model", &VehicleWheel::model);
}

void VehicleController::Describe(Reflection<VehicleController>& r) {
  r.field("frontLeft", &VehicleController::frontLeft)
      .field("frontRight", &VehicleController::frontRight)
      .field("rearLeft", &VehicleController::rearLeft)
      .field("rearRight", &VehicleController::rearRight)
      .field("extraWheels", &VehicleController::extraWheels)
      .field("motorTorque", &VehicleController::motorTorque)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("brakeTorque", &VehicleController::brakeTorque)
      .field("topSpeed", &VehicleController::topSpeed)
      .field("reverseTopSpeed", &VehicleController::reverseTopSpeed)
      .field("centerOfMassOffset", &VehicleController::centerOfMassOffset)
      .field("antiRoll", &VehicleController::antiRoll)
      .field("engineSound", &VehicleController::engineSound)
      .field("crashSound", &VehicleController::crashSound);
}
GW_REGISTER_COMPONENT(VehicleController)

std::vector<const VehicleWheel*> VehicleController::Wheels() const {
  std::vector<const VehicleWheel*> all;
  for (const VehicleWheel* w : {&frontLeft, &frontRight, &rearLeft, &rearRight})
    if (w->collider) all.push_back(w);
  for (const VehicleWheel& w : extraWheels)
    if (w.collider) all.push_back(&w);
  return all;
}

float VehicleController::speedKmh() const {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return 0;
  return glm::dot(body->velocity(), transform()->forward()) * kKmhPerMs;
}

bool VehicleController::grounded() const {
  for (const VehicleWheel* w : Wheels())
    if (w->collider->isGrounded()) return true;
  return false;
}

bool VehicleController::muted() const { return soundOff || (muteWhen && muteWhen()); }

void VehicleController::OnEnable() {
  if (AudioSource* engine = engineSound.get(); engine && engine->isActiveAndEnabled()) {
    engine->loop = true;
    if (!engine->isPlaying()) engine->Play();
    engine->mute = muted();
  }
}

void VehicleController::Start() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetCenterOfMass(centerOfMassOffset);
}

void VehicleController::FixedUpdate() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  float forwardSpeed = glm::dot(body->velocity(), transform()->forward());
  Drive(forwardSpeed);
  Steer(forwardSpeed, Time::fixedDeltaTime);
  HoldAxlesLevel(*body);
}

void VehicleController::Drive(float forwardSpeed) {
  float pedal = (Input::GetButton("Throttle") ? 1.0f : 0.0f) - (Input::GetButton("Reverse") ? 1.0f : 0.0f);
  float torque = 0;
  float brake = 0;
  float limit = 0;  // m/s, in the pedal's direction
  if (Input::GetButton("Brake")) {
    brake = brakeTorque;
  } else if (pedal == 0) {
    brake = brakeTorque * kEngineBrake;
  } else if (pedal * forwardSpeed < -kDirectionChangeSpeed) {
    brake = brakeTorque;
  } else {
    limit = (pedal > 0 ? topSpeed : reverseTopSpeed) / kKmhPerMs;
    float headroom = (limit - std::abs(forwardSpeed)) / (kGovernorBand * limit);
    float launch = 1 + kLaunchBoost * Clamp(1 - std::abs(forwardSpeed) / limit, 0, 1);
    torque = pedal * motorTorque * launch * Clamp(headroom, 0, 1);
    if (headroom < 0) brake = brakeTorque * kEngineBrake;
  }
  std::vector<const VehicleWheel*> wheels = Wheels();
  if (wheels.empty()) return;
  float share = torque / static_cast<float>(wheels.size());
  for (const VehicleWheel* w : wheels) {
    WheelCollider& wheel = *w->collider;
    // A wheel off the ground or spinning on loose ground is not driven past the governed speed.
    float rim = wheel.rpm() / 60.0f * 2.0f * glm::pi<float>() * wheel.radius;
    wheel.motorTorque = pedal * rim > limit ? 0.0f : share;
    wheel.brakeTorque = brake;
  }
}

float VehicleController::SteerInput() const {
  // The chosen steering picks the on-screen control; the keyboard and a controller feed "Steer"
  // and the left/right buttons whatever the choice, so the strongest of them steers.
  float buttons = (Input::GetButton("Right") ? 1.0f : 0.0f) - (Input::GetButton("Left") ? 1.0f : 0.0f);
  float wheel = Input::GetAxis("Steer");
  float tilt = SteeringSettings::accelerometer ? Input::GetAxis("Tilt") : 0.0f;
  float strongest = buttons;
  for (float v : {wheel, tilt})
    if (std::abs(v) > std::abs(strongest)) strongest = v;
  return Clamp(strongest, -1, 1);
}

void VehicleController::Steer(float forwardSpeed, float dt) {
  steer_ = MoveTowards(steer_, SteerInput(), kSteerRate * dt);
  float lock = maxSteerAngle;
  float v2 = forwardSpeed * forwardSpeed;
  // A turn of radius wheelbase / tan(angle) at speed v pulls v² / radius sideways.
  if (v2 > 0) lock = std::min(lock, glm::degrees(std::atan(kMaxCornering * Wheelbase() / v2)));
  float angle = steer_ * lock;
  for (const VehicleWheel* w : {&frontLeft, &frontRight})
    if (w->collider) w->collider->steerAngle = angle;
}

float VehicleController::Wheelbase() const {
  // From the steered axle to the middle of the wheels behind it, along the machine.
  float front = 0, rear = 0;
  int fronts = 0, rears = 0;
  for (const VehicleWheel* w : Wheels()) {
    const WheelCollider& wheel = *w->collider;
    float z = transform()->InverseTransformPoint(wheel.transform()->TransformPoint(wheel.center)).z;
    bool steered = w == &frontLeft || w == &frontRight;
    (steered ? front : rear) += z;
    ++(steered ? fronts : rears);
  }
  if (fronts == 0 || rears == 0) return 0;
  return std::abs(front / static_cast<float>(fronts) - rear / static_cast<float>(rears));
}

void VehicleController::HoldAxlesLevel(Rigidbody& body) {
  std::vector<std::pair<const VehicleWheel*, const VehicleWheel*>> axles = {{&frontLeft, &frontRight},
                                                                             {&rearLeft, &rearRight}};
  for (size_t i = 0; i + 1 < extraWheels.size(); i += 2) axles.emplace_back(&extraWheels[i], &extraWheels[i + 1]);
  Vector3 forward = transform()->forward();
  for (auto [left, right] : axles) {
    if (!left->collider || !right->collider) continue;
    float difference = Compression(*right->collider) - Compression(*left->collider);
    if (difference == 0) continue;
    Vector3 leftHub, rightHub;
    Quaternion turn;
    left->collider->GetWorldPose(leftHub, turn);
    right->collider->GetWorldPose(rightHub, turn);
    float track = glm::length(rightHub - leftHub);
    // The bar lifts the side that is pushed in further: a torque about the nose.
    body.AddTorque(forward * (difference * antiRoll * track));
  }
}

void VehicleController::Update() { UpdateEngineSound(); }

void VehicleController::UpdateEngineSound() {
  AudioSource* engine = engineSound.get();
  if (!engine) return;
  engine->mute = muted();
  std::vector<const VehicleWheel*> wheels = Wheels();
  if (wheels.empty()) return;
  float rpm = 0;
  for (const VehicleWheel* w : wheels) rpm += std::abs(w->collider->rpm());
  rpm /= static_cast<float>(wheels.size());
  float radius = wheels.front()->collider->radius;
  float topRpm = radius > 0 ? topSpeed / kKmhPerMs / (2.0f * glm::pi<float>() * radius) * 60.0f : 0;
  float revs = topRpm > 0 ? Clamp(rpm / topRpm, 0, 1) : 0;
  engine->pitch = Lerp(kIdlePitch, kTopPitch, revs);
}

void VehicleController::LateUpdate() {
  for (const VehicleWheel* w : Wheels()) {
    Transform* model = w->model.get();
    if (!model) continue;
    Vector3 position;
    Quaternion rotation;
    w->collider->GetWorldPose(position, rotation);
    model->SetPosition(position);
    model->SetRotation(rotation);
  }
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
  AudioSource* crash = crashSound.get();
  if (!crash || muted() || !crash->isActiveAndEnabled()) return;
  float speed = glm::length(collision.relativeVelocity);
  if (!collision.contacts.empty())
    speed = std::abs(glm::dot(collision.relativeVelocity, collision.contacts.front().normal));
  if (speed > kCrashSpeed) crash->Play();
}

void VehicleController::OnDisable() {
  for (const VehicleWheel* w : Wheels()) {
    w->collider->motorTorque = 0;
    w->collider->brakeTorque = 0;
  }
  if (AudioSource* engine = engineSound.get()) engine->mute = true;
}

}  // namespace gw
