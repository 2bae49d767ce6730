#pragma once
// The excavator's own drive model. Every physics step it turns the drive buttons (through
// `inputs`) into engine speed, gear changes, wheel torque, steering and brakes on its wheel
// colliders. Around it sit the machine's rules: the body stands fixed while the arm is worked,
// the fuel (`Health`) runs down in the fuel level and stops the machine with the refuel prompt
// when empty, and the engine sound follows the pause state and the sound setting.
#include <functional>
#include <vector>

#include "machines/axle_info.h"
#include "machines/drive_engine.h"
#include "machines/drive_inputs.h"
#include "machines/drive_lighting.h"
#include "machines/drive_smoke.h"
#include "machines/drive_sound.h"
#include "machines/drive_transmission.h"
#include "platform/behaviour.h"
#include "platform/ui/slider.h"

namespace gw {

class Rigidbody;

// Text styles kept for the designer; nothing draws with them.
struct TextStyle {
  static void Describe(StructReflection<TextStyle>& r) { r.field("color", &TextStyle::color); }
  Color color{1, 1, 1, 1};
};

class CarController : public Behaviour {
 public:
  static void Describe(Reflection<CarController>& r);
  static CarController* instance;

  bool vehicleIsActive = false;
  std::vector<AxleInfo> axleInfos;
  drive::Engine engine;
  drive::Transmission transmission;
  drive::Sound sound;
  drive::Lighting lights;
  drive::Smoke smoke;
  drive::Inputs inputs;
  float debTorque = 0;
  float velocity = 0;  // forward, m/s, signed
  float speed = 0;     // |velocity|
  float previousSpeed = 0;
  int direction = 1;
  float speedSensitiveSteering = 7;
  float maxSteeringAngle = 42;  // degrees at standstill
  float minSteeringAngle = 20;
  bool awd = true;
  bool brake = false;
  float maxAvailableTorque = 0;
  bool wheelSlip = false;
  int motorAxleCount = 0;
  float maxBrakeTorque = 30000;
  float brakeTorque = 0;
  bool abs = true;
  TextStyle whiteText, blackText, greyText;
  float Health = 50;  // fuel
  Ref<Slider> PlayerSlider;
  bool onetimerun = false;
  Ref<GameObject> Destination;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void PlayerHealth(float number);
  void showDestination();
  void Active(bool state);

  // Whether this level burns fuel.
  static bool BurnsFuel(int level);

 private:
  void countPoweredAxles();
  bool FuelEmpty();
  void FollowDriveMode(Rigidbody& body);
  void Measure(Rigidbody& body);
  void DistributeTorque();
  void DetectSlip();
  void ApplyToWheels(float steerAngle);
  void PlaceWheelModels();
  void SetEngineMute(bool muted);
  void EachWheel(const std::function<void(WheelInfo&)>& fn);

  // The body was made kinematic by the arm mode (not by a finish or anything else).
  bool frozenForArm_ = false;
  int lastMode_ = -1;  // drive mode last applied to the body: -1 none yet, 0 arm, 1 drive
  bool warnedNoBody_ = false;
};

}  // namespace gw
