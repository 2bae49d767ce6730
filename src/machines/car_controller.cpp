/*
 * Drives a machine on wheel colliders in the physics step. FixedUpdate checks fuel and drive mode
 * first, then steps the drive parts, measures the body's speed and splits the available torque
 * over axles and wheels. Slip is tested after the split and before the torque reaches the
 * colliders, so a slipping wheel is cut in the same step. An empty tank bypasses all of this and
 * holds the wheels on the brakes until PlayerHealth refills it.
 */
#include "machines/car_controller.h"

#include "common/level_rules.h"
#include "machines/torque_split.h"

#include <algorithm>
#include <cmath>

#include "level/gameplay_controller.h"
#include "common/level_keys.h"
#include "common/set_shown.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "common/tags.h"

namespace gw {

CarController* CarController::instance = nullptr;

namespace {

// Wheel radius in metres times rpm times this gives m/s: a 0.5 m wheel at 100 rpm runs at about
// 5.2 m/s.
constexpr float kRpmToSurfaceSpeed = 0.10472f;  // 2π / 60
// Throttle this far against the motion, faster than kOpposedBrakeSpeed, brakes instead of driving.
constexpr float kOpposedThrottle = 0.2f;
constexpr float kOpposedBrakeSpeed = 0.2f;  // m/s
// Anti-lock braking: above this speed a wheel turning slower than kAbsReleaseRpm per m/s of the
// machine's speed is close to locking and is let go. The same test on both sides, so a straight
// stop stays straight.
constexpr float kAbsSpeed = 0.5f;  // m/s
constexpr float kAbsReleaseRpm = 5;
// The four wheels of two axles together apply the whole brake torque.
constexpr float kBrakeShare = 0.25f;  // of the brake torque, per wheel
// Sub-stepping asked of every wheel: below and above 5 m/s, 20 grip steps per physics step.
constexpr float kSubstepSpeed = 5;
constexpr int kSubsteps = 20;


}  // namespace

void CarController::Describe(Reflection<CarController>& r) {
  r.field("vehicleIsActive", &CarController::vehicleIsActive)
      .field("axleInfos", &CarController::axleInfos)
      .field("engine", &CarController::engine)
      .field("transmission", &CarController::transmission)
      .field("sound", &CarController::sound)
      .field("lights", &CarController::lights)
      .field("smoke", &CarController::smoke)
      .field("inputs", &CarController::inputs)
      .field("debTorque", &CarController::debTorque)
      .field("velocity", &CarController::velocity)
      .field("speed", &CarController::speed)
      .field("previousSpeed", &CarController::previousSpeed)
      .field("direction", &CarController::direction)
      .field("speedSensitiveSteering", &CarController::speedSensitiveSteering)
      .field("maxSteeringAngle", &CarController::maxSteeringAngle)
      .field("minSteeringAngle", &CarController::minSteeringAngle)
      .field("awd", &CarController::awd)
      .field("brake", &CarController::brake)
      .field("maxAvailableTorque", &CarController::maxAvailableTorque)
      .field("wheelSlip", &CarController::wheelSlip)
      .field("motorAxleCount", &CarController::motorAxleCount)
      .field("maxBrakeTorque", &CarController::maxBrakeTorque)
      .field("brakeTorque", &CarController::brakeTorque)
      .field("abs", &CarController::abs)
      .field("whiteText", &CarController::whiteText)
      .field("blackText", &CarController::blackText)
      .field("greyText", &CarController::greyText)
      .field("Health", &CarController::Health)
      .field("PlayerSlider", &CarController::PlayerSlider)
      .field("onetimerun", &CarController::onetimerun)
      .field("Destination", &CarController::Destination)
      .method("PlayerHealth", &CarController::PlayerHealth)
      .method("showDestination", &CarController::showDestination)
      .method("Active", &CarController::Active);
}
GW_REGISTER_COMPONENT(CarController)

// The level with the fuel job is the one whose excavator burns fuel (the worker's errand brings more).
bool CarController::BurnsFuel(int level) { return RulesOf(level).oilTask; }

void CarController::Start() {
  instance = this;
  whiteText.color = Color(1, 1, 1, 1);
  blackText.color = Color(0, 0, 0, 1);
  greyText.color = Color(0.5f, 0.5f, 0.5f, 1);
  GameObject* bar = GameObject::FindWithTag(tags::kSlider);
  PlayerSlider = bar ? bar->GetComponent<Slider>() : nullptr;
  if (!PlayerSlider) {
    log::Debug("CarController: no fuel bar (object tagged Slider with a slider)");
  } else if (BurnsFuel(keys::CurrentLevel())) {
    // The fuel at the start becomes the full mark of the bar.
    PlayerSlider->maxValue = Health;
  } else {
    bar->SetActive(false);
  }
  countPoweredAxles();
  onetimerun = false;
  // A setting of 1 means sound off.
  if (AudioSource* voice = engine.sound.get()) voice->volume = Prefs::GetInt(keys::kSoundOnOff) == 1 ? 0.0f : 0.3f;
}

void CarController::Update() {
  GameMangere* gm = GameMangere::instance;
  SetEngineMute(gm && gm->GamePause);
}

void CarController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CarController::SetEngineMute(bool muted) {
  if (AudioSource* voice = engine.sound.get()) voice->mute = muted;
}

void CarController::EachWheel(const std::function<void(WheelInfo&)>& fn) {
  for (AxleInfo& axle : axleInfos) {
    fn(axle.leftWheel);
    fn(axle.rightWheel);
  }
}

// Also runs in each driving physics step, ahead of DistributeTorque, so a changed motor flag
// counts in that same step's split.
void CarController::countPoweredAxles() {
  motorAxleCount = 0;
  for (AxleInfo& axle : axleInfos) {
    for (WheelInfo* w : {&axle.leftWheel, &axle.rightWheel})
      if (WheelCollider* c = w->collider.get()) c->ConfigureVehicleSubsteps(kSubstepSpeed, kSubsteps, kSubsteps);
    if (axle.motor) ++motorAxleCount;
  }
}

// An empty tank stops the engine: no drive reaches the wheels and they hold the machine.
bool CarController::FuelEmpty() {
  if (Health > 0) return false;
  // The prompt is raised once per empty tank; PlayerHealth clears the flag.
  if (!onetimerun) {
    SetEngineMute(true);
    if (GameMangere::instance)
      GameMangere::instance->ShowFill_Fule();
    else
      log::Debug("CarController: no gameplay controller to show the refuel prompt");
    onetimerun = true;
  }
  // FixedUpdate returns before ApplyToWheels while the tank is empty, so the wheels are set here
  // instead: no drive, and a quarter of maxBrakeTorque each, 7500 at the default 30000.
  EachWheel([this](WheelInfo& w) {
    w.torque = 0;
    if (WheelCollider* c = w.collider.get()) {
      c->motorTorque = 0;
      c->brakeTorque = maxBrakeTorque * kBrakeShare;
    }
  });
  return true;
}

// The body stands fixed while the arm is worked. Only a change of mode moves it, and only a
// freeze this controller made is released, so a finish that stopped the machine stays stopped.
void CarController::FollowDriveMode(Rigidbody& body) {
  GameMangere* gm = GameMangere::instance;
  // With no gameplay controller the mode counts as arm work, so the body is frozen.
  int mode = gm && gm->InDriveMode ? 1 : 0;
  // lastMode_ starts at -1, which matches neither mode, so the first step always applies the one
  // it finds.
  if (mode == lastMode_) return;
  lastMode_ = mode;
  if (mode == 0 && !body.isKinematic) {
    body.isKinematic = true;
    frozenForArm_ = true;
  } else if (mode == 1 && frozenForArm_) {
    body.isKinematic = false;
    frozenForArm_ = false;
  }
}

void CarController::FixedUpdate() {
  // Tests the fuel left by the step before: the step that burns the last of it still drives, and
  // the next one stops the machine.
  if (FuelEmpty()) return;
  SetEngineMute(false);
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) {
    if (!warnedNoBody_) log::Error("CarController: {} has no rigid body to drive", gameObject()->path());
    warnedNoBody_ = true;
    return;
  }
  FollowDriveMode(*body);
  float dt = Time::fixedDeltaTime;
  if (BurnsFuel(keys::CurrentLevel())) {
    // One unit of fuel per second of physics time, whether the machine moves or not: the default
    // 50 lasts 50 seconds.
    Health -= dt;
    if (PlayerSlider) PlayerSlider->value = Health;
  }
  transmission.Step(*this, dt);
  engine.Step(*this, dt);
  sound.Step(*this, dt);
  lights.Step(*this);
  smoke.Step(*this);
  inputs.Step(*this);
  countPoweredAxles();
  // Must come before Measure, which overwrites speed.
  previousSpeed = speed;
  Measure(*body);
  maxAvailableTorque = transmission.toWheelTorque * inputs.yAxis;
  if (transmission.gear == drive::Transmission::kReverse) maxAvailableTorque = -maxAvailableTorque;
  // Steering narrows with speed. With the default values and xAxis at 1, the wheels turn 42
  // degrees at standstill and 42 / 1.7, about 24.7 degrees, at 10 m/s.
  float steerAngle = inputs.xAxis * maxSteeringAngle / (1 + speedSensitiveSteering * speed / 100);
  for (AxleInfo& axle : axleInfos) {
    WheelCollider* l = axle.leftWheel.collider.get();
    WheelCollider* r = axle.rightWheel.collider.get();
    // Absolute speeds, so wheels turning opposite ways do not cancel out. A missing collider
    // counts as 0 rpm and the sum is still halved.
    axle.axleRpm = ((l ? std::abs(l->rpm()) : 0) + (r ? std::abs(r->rpm()) : 0)) / 2;
  }
  DistributeTorque();
  DetectSlip();
  ApplyToWheels(steerAngle);
  PlaceWheelModels();
}

void CarController::Measure(Rigidbody& body) {
  // Only motion along the machine's own forward axis counts; sliding straight sideways gives a
  // speed of 0.
  float z = transform()->InverseTransformDirection(body.velocity()).z;
  velocity = z;
  speed = std::abs(z);
  // Never 0: a machine at rest counts as going forward.
  direction = z < 0 ? -1 : 1;
}

void CarController::DistributeTorque() {
  auto wheelShare = [](WheelInfo& w, float share) {
    WheelCollider* c = w.collider.get();
    // A wheel in the air gets no torque, and its share is not passed on to the other wheel.
    w.torque = c && c->isGrounded() ? share : 0;
  };
  if (!awd) {
    // The fixed split: 1000 N·m over two motor axles gives 500 per axle and 250 per wheel,
    // grounded or not. With no motor axle the share is 0, which avoids dividing by zero.
    float perAxle = motorAxleCount > 0 ? maxAvailableTorque / static_cast<float>(motorAxleCount) : 0;
    for (AxleInfo& axle : axleInfos) {
      axle.torque = axle.motor ? perAxle : 0;
      axle.leftWheel.torque = axle.rightWheel.torque = axle.torque / 2;
    }
    return;
  }
  // Undriven axles get an entry too, so that shares[i] below belongs to axleInfos[i].
  std::vector<bool> driven;
  std::vector<float> rpms;
  for (const AxleInfo& axle : axleInfos) {
    driven.push_back(axle.motor);
    rpms.push_back(axle.axleRpm);
  }
  std::vector<float> shares = TorqueSplit(driven, rpms, maxAvailableTorque);
  debTorque = 0;
  for (size_t i = 0; i < axleInfos.size(); ++i) {
    AxleInfo& axle = axleInfos[i];
    if (axle.motor) axle.torque = shares[i];
    WheelCollider* l = axle.leftWheel.collider.get();
    WheelCollider* r = axle.rightWheel.collider.get();
    // Each wheel by its own speed: the slower one gets the larger share.
    std::vector<float> wheels = TorqueSplit({true, true}, {l ? l->rpm() : 0, r ? r->rpm() : 0}, axle.torque);
    wheelShare(axle.leftWheel, wheels[0]);
    wheelShare(axle.rightWheel, wheels[1]);
    debTorque += axle.torque;
  }
}

void CarController::DetectSlip() {
  wheelSlip = false;
  // The surface speed a wheel may reach before it counts as slipping: 3 m/s at standstill, 9 m/s
  // when the machine does 4. The fixed 3 leaves room to pull away, when wheels turn before the
  // machine has speed.
  float limit = 1.5f * speed + 3;
  EachWheel([&](WheelInfo& w) {
    WheelCollider* c = w.collider.get();
    // The absolute value makes the test the same for wheels spinning in reverse. A wheel without a
    // collider never slips.
    w.slip = c && std::abs(c->radius * c->rpm() * kRpmToSurfaceSpeed) > limit;
    if (w.slip) {
      w.torque = 0;
      wheelSlip = true;
    }
  });
}

void CarController::ApplyToWheels(float steerAngle) {
  for (AxleInfo& axle : axleInfos) {
    WheelCollider* l = axle.leftWheel.collider.get();
    WheelCollider* r = axle.rightWheel.collider.get();
    if (axle.steering) {
      if (l) l->steerAngle = steerAngle * axle.steerCoeff;
      if (r) r->steerAngle = steerAngle * axle.steerCoeff;
    }
    if (axle.motor) {
      if (l) l->motorTorque = axle.leftWheel.torque;
      if (r) r->motorTorque = axle.rightWheel.torque;
    } else {
      // Clears torque left from a time when the axle was still driven.
      axle.torque = 0;
      if (l) l->motorTorque = 0;
      if (r) r->motorTorque = 0;
    }
    // Rolling forward at 2 m/s, a yAxis of -0.5 with inputs.direction at -1 brakes at full torque.
    // At 0.1 m/s it does not, so the machine can set off the other way.
    if (std::abs(inputs.yAxis) > kOpposedThrottle && inputs.direction != static_cast<float>(direction) &&
        speed > kOpposedBrakeSpeed) {
      brake = true;
      brakeTorque = maxBrakeTorque;
    }
    for (auto [wheel, collider] : {std::pair{&axle.leftWheel, l}, std::pair{&axle.rightWheel, r}}) {
      // Written to the collider even when it stays 0, which releases the hold FuelEmpty put on the
      // wheels once there is fuel again.
      float torque = 0;
      if (brake) {
        // At 4 m/s a wheel below 20 rpm is let go for this step; the next step tests it again.
        bool nearLocked = collider && std::abs(collider->rpm()) < kAbsReleaseRpm * speed;
        torque = abs && speed > kAbsSpeed && nearLocked ? 0 : brakeTorque * kBrakeShare;
      }
      wheel->brakeTorque = torque;
      if (collider) collider->brakeTorque = torque;
    }
  }
}

// Copies each collider's world pose to its model, so suspension travel, steering and rolling show.
// A wheel lacking either one is skipped.
void CarController::PlaceWheelModels() {
  EachWheel([](WheelInfo& w) {
    WheelCollider* c = w.collider.get();
    Transform* model = w.visual.get();
    if (!c || !model) return;
    Vector3 position;
    Quaternion rotation;
    c->GetWorldPose(position, rotation);
    model->SetPosition(position);
    model->SetRotation(rotation);
  });
}

// Sets the fuel rather than adding to it. The amount given also becomes the full mark, so the bar
// reads full after any refill.
void CarController::PlayerHealth(float number) {
  if (PlayerSlider) {
    PlayerSlider->maxValue = number;
    PlayerSlider->value = number;
  }
  Health = number;
  // A later empty tank asks for fuel again.
  onetimerun = false;
}

void CarController::showDestination() { SetShown(Destination, true, "destination marker"); }

void CarController::Active(bool state) { vehicleIsActive = state; }

}  // namespace gw

