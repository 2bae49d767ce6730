#pragma once
// The drive of every wheeled machine the player steers. Each physics step it reads the virtual
// drive buttons ("Throttle", "Reverse", "Brake") and the steering: the "Steer" axis and the
// "Left"/"Right" buttons always (keys, controllers, on-screen wheel or buttons), "Tilt" when
// tilting is the chosen mode; the strongest of them steers. It
// turns them into motor torque, brakes and steering on the machine's wheel colliders. All wheels
// drive; the front pair steers. The machine stays upright at full lock and full speed: the centre
// of mass sits low, an anti-roll bar links the two wheels of each axle and the steering angle
// narrows as the speed rises. Letting go of the pedals lets the machine roll to a stop; above top
// speed (downhill) the engine holds it back.
//
// Sound: the engine hum loops with its pitch following the wheels' turn; a hard knock plays the
// crash sound. Both are silent while `soundOff` is set or `muteWhen` answers true, and the hum is
// silent while the controller is disabled. A disabled controller applies no torque and no brake.
#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace gw {

class AudioSource;
class Rigidbody;
class WheelCollider;

// One wheel: its collider and the model shown at the collider's pose (spin and steer).
struct VehicleWheel {
  static void Describe(StructReflection<VehicleWheel>& r);
  Ref<WheelCollider> collider;
  Ref<Transform> model;
};

class VehicleController : public Behaviour {
 public:
  static void Describe(Reflection<VehicleController>& r);

  VehicleWheel frontLeft, frontRight, rearLeft, rearRight;
  // Further driven, unsteered wheels behind the front axle, left then right of each axle
  // (a tipper's tandem).
  std::vector<VehicleWheel> extraWheels;

  float motorTorque = 8000;        // N·m at full throttle, shared by all wheels
  float maxSteerAngle = 32;        // degrees at standstill
  float brakeTorque = 12000;       // N·m on each wheel
  float topSpeed = 40;             // km/h forward
  float reverseTopSpeed = 12;      // km/h backward
  // Where the body's centre of mass sits in the machine's own frame; taken at start.
  Vector3 centerOfMassOffset{0, 0.3f, 0};
  // Anti-roll bar stiffness, N per unit of compression difference across an axle.
  float antiRoll = 20000;
  Ref<AudioSource> engineSound;
  Ref<AudioSource> crashSound;

  // The game's say on sound: muted while this answers true (for example while paused), and
  // every machine muted while the player has switched sound effects off.
  static std::function<bool()> muteWhen;  // shared by every machine, like soundOff
  static bool soundOff;

  // Forward speed along the machine's nose, negative while reversing.
  float speedKmh() const;
  // Some wheel touches the ground.
  bool grounded() const;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDisable() override;

 private:
  // Every wheel that has a collider: the named four, then the extra ones.
  std::vector<const VehicleWheel*> Wheels() const;
  float SteerInput() const;
  void Drive(float forwardSpeed);
  void Steer(float forwardSpeed, float dt);
  float Wheelbase() const;
  void HoldAxlesLevel(Rigidbody& body);
  void UpdateEngineSound();
  bool muted() const;

  float steer_ = 0;  // smoothed steering input, -1 left .. 1 right
};

}  // namespace gw
