/*
 * Drives the machine prefabs on a flat physics yard and measures how they speed up, steer, brake,
 * land and sound. DriveWorld owns the engine and the ground. Spawn must come first, because it
 * sets the machine and its controller and lets the suspension settle. The tests then press inputs,
 * step the engine and read speed, pose and wheel state back. Input, the steering settings and the
 * sound switches are shared by the whole process, so each world puts back the ones it knows about
 * when it ends.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene_loader.h"
#include "platform/vehicle/steering_settings.h"

namespace gw::test {
namespace {

// Length of one physics step in seconds. The helpers turn seconds into frames with it, which holds
// because the world runs one step per frame.
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// A flat yard with one physics step per frame, a machine spawned from its prefab on it. The yard
// is a few hundred metres across: Bullet's ray tests against a box kilometres wide lose precision.
struct DriveWorld {
  Engine engine{EngineOptions{true, kStep, 8}};
  GameObject* machine = nullptr;
  VehicleController* drive = nullptr;

  DriveWorld() {
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* ground = engine.CreateObject("Ground");
    // The slab is 1 thick, so centring it at y -0.5 puts its top face at y 0, the height the
    // landing and resting checks count from.
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {600, 1, 600};
  }
  // These settings are static and would otherwise carry over into the next world, even within one
  // test that builds several. The muteWhen hook is not among them: a test that sets it has to
  // clear it.
  ~DriveWorld() {
    SteeringSettings::steeringWheel = false;
    SteeringSettings::accelerometer = false;
    VehicleController::soundOff = false;
    engine.DestroyAll();
    Input::Reset();
  }

  // Places the machine on the ground and lets its suspension settle.
  // `generic`: the machine drives on the vehicle controller (the excavator has its own drive model).
  void Spawn(const std::string& prefab, bool generic = true) {
    std::string error;
    GameObject* original = SceneLoader::PrefabTemplate(prefab, &error);
    // ASSERT macros return from the enclosing function, so they need one that returns void. That
    // is why Spawn leaves its results in members instead of returning the machine.
    ASSERT_NE(nullptr, original) << error;
    // The machine starts 0.05 above the ground so that it drops gently onto its wheels; the 1.5
    // seconds below are 75 steps for the springs to come to rest.
    machine = Instantiate(original, Vector3(0, 0.05f, 0), kIdentity);
    drive = machine->GetComponent<VehicleController>();
    if (generic) {
      ASSERT_NE(nullptr, drive);
    }
    Seconds(1.5f);
  }

  // Rounds rather than truncates, because a float quotient such as 1.1 / 0.02 may come out just
  // below 55 and would lose a step.
  void Seconds(float s) { engine.StepFrames(static_cast<int>(std::lround(s / kStep))); }
  // Steps until `done` answers true or the time runs out; returns the seconds taken.
  template <class F>
  float RunUntil(float limit, F&& done) {
    float t = 0;
    // The condition is checked before each step, so the result is 0 if it holds from the start. On
    // a timeout the result is about `limit`, which is why callers compare it with a smaller bound.
    while (t < limit && !done()) {
      engine.StepFrames(1);
      t += kStep;
    }
    return t;
  }
  // Steps for `s` seconds, calling `each` after every step.
  template <class F>
  void Watch(float s, F&& each) {
    for (float t = 0; t < s; t += kStep) {
      engine.StepFrames(1);
      each();
    }
  }

  Transform& body() const { return machine->transform(); }
  Rigidbody& rigidbody() const { return *machine->GetComponent<Rigidbody>(); }
  // Degrees between the machine's up and the world's.
  float Tilt() const { return glm::degrees(std::acos(Clamp(body().up().y, -1, 1))); }
  // Zero is facing +z and the angle grows toward +x, so a right turn is positive. It jumps from
  // 180 to -180, so differences between headings need WrapAngle180.
  float Heading() const { return glm::degrees(std::atan2(body().forward().x, body().forward().z)); }
  std::vector<WheelCollider*> Wheels() const { return machine->GetComponentsInChildren<WheelCollider>(); }
  // Presses the throttle and leaves it pressed, so the machine goes on accelerating after the
  // return until the caller lets go. It does not fail when the speed is not reached; it then
  // returns about `limit`.
  float TopSpeedReachedAfter(float limit) {
    Input::SetButton("Throttle", true);
    return RunUntil(limit, [&] { return drive->speedKmh() >= 0.9f * drive->topSpeed; });
  }
};

struct Machine {
  const char* prefab;
  const char* name;
};

// The machines that run on the shared vehicle controller. The second string is the object's own
// name in the prefab, which can differ from the prefab's, as in "cement mixture" for cement_mixer.
const Machine kMachines[] = {
    {"dumper_truck", "dumper truck"},
    {"bulldozer", "Bulldozer"},
    {"cement_mixer", "cement mixture"},
};

class MachinePrefab : public ::testing::TestWithParam<Machine> {};

INSTANTIATE_TEST_SUITE_P(AllMachines, MachinePrefab, ::testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.prefab); });

TEST_P(MachinePrefab, LoadsAsThePlayersMachineWithItsFinishCamera) {
  DriveWorld w;
  w.Spawn(GetParam().prefab);
  EXPECT_EQ(std::string(GetParam().name) + "(Clone)", w.machine->name);
  EXPECT_EQ("Player", w.machine->tag());
  EXPECT_NE(nullptr, w.machine->GetComponent<Rigidbody>());
  EXPECT_NE(nullptr, w.machine->GetComponent<BoxCollider>());
  EXPECT_GE(w.Wheels().size(), 4u);
  for (VehicleWheel* wheel : {&w.drive->frontLeft, &w.drive->frontRight, &w.drive->rearLeft, &w.drive->rearRight})
    EXPECT_NE(nullptr, wheel->collider.get());
  Transform* cam = w.body().Find("FinishCam");
  ASSERT_NE(nullptr, cam);
  EXPECT_FALSE(cam->gameObject()->activeSelf());
  EXPECT_NE(nullptr, cam->gameObject()->GetComponent<Camera>());
  Vector3 toMachine = glm::normalize(w.body().TransformPoint({0, 1.5f, 0}) - cam->position());
  // The camera aims at a point 1.5 above the machine's origin; 0.98 allows for an error of about
  // 11 degrees.
  EXPECT_GT(glm::dot(cam->forward(), toMachine), 0.98f) << "the finish camera looks at the machine";
  EXPECT_GT(cam->localPosition.z, 3.0f) << "from the front";
  EXPECT_TRUE(w.drive->grounded());
  EXPECT_LT(w.Tilt(), 1.0f) << "stands level on flat ground";
}

TEST_P(MachinePrefab, ThrottleReachesTopSpeedWithinSecondsAndStaysLevel) {
  DriveWorld w;
  w.Spawn(GetParam().prefab);
  float tilt = 0;
  float reached = w.TopSpeedReachedAfter(12);
  EXPECT_LT(reached, 8.0f) << "90% of " << w.drive->topSpeed << " km/h";
  w.Watch(4, [&] { tilt = std::max(tilt, w.Tilt()); });
  EXPECT_GT(w.drive->speedKmh(), 0.93f * w.drive->topSpeed);
  EXPECT_LT(w.drive->speedKmh(), 1.02f * w.drive->topSpeed);
  // Dividing km/h by 3.6 gives m/s, so this asks for at least the distance covered in three
  // seconds at top speed: 30 m for a top speed of 36 km/h.
  EXPECT_GT(w.body().position().z, 3 * w.drive->topSpeed / 3.6f) << "drove forward";
  EXPECT_LT(std::abs(w.body().position().x), 0.5f) << "straight ahead";
  EXPECT_LT(tilt, 3.0f);
}

TEST_P(MachinePrefab, FullLockAtTopSpeedTurnsWithoutRollingOver) {
  for (const char* side : {"Left", "Right"}) {
    DriveWorld w;
    w.Spawn(GetParam().prefab);
    w.TopSpeedReachedAfter(12);
    w.Seconds(2);
    float start = w.Heading();
    float tilt = 0;
    bool allGrounded = true;
    Input::SetButton(side, true);
    float turned = 0;
    float last = start;
    w.Watch(8, [&] {
      tilt = std::max(tilt, w.Tilt());
      for (WheelCollider* wheel : w.Wheels()) allGrounded = allGrounded && wheel->isGrounded();
      // Adds up the small change of each step, so that a turn of more than 180 degrees is not
      // folded back. A step from 179 to -179 counts as 2 degrees, not -358.
      turned += WrapAngle180(w.Heading() - last);
      last = w.Heading();
    });
    EXPECT_LT(tilt, 5.0f) << side;
    EXPECT_TRUE(allGrounded) << side << ": no wheel lifts";
    EXPECT_GT(std::abs(turned), 90.0f) << side;
    EXPECT_EQ(std::string(side) == "Left", turned < 0) << side;
  }
}

TEST_P(MachinePrefab, BrakeStopsFromTopSpeedWithinAShortDistance) {
  DriveWorld w;
  w.Spawn(GetParam().prefab);
  w.TopSpeedReachedAfter(12);
  w.Seconds(2);
  float v = w.drive->speedKmh() / 3.6f;
  Vector3 from = w.body().position();
  Input::SetButton("Throttle", false);
  Input::SetButton("Brake", true);
  float took = w.RunUntil(10, [&] { return std::abs(w.drive->speedKmh()) < 0.2f; });
  float distance = glm::length(w.body().position() - from);
  EXPECT_LT(took, 5.0f);
  // At least 0.6 g of deceleration.
  EXPECT_LT(distance, v * v / (2 * 0.6f * kGravity)) << "from " << v * 3.6f << " km/h";
  EXPECT_LT(w.Tilt(), 5.0f) << "no nose-over";
}

TEST_P(MachinePrefab, LandsBackOnItsWheelsAfterADrop) {
  DriveWorld w;
  w.Spawn(GetParam().prefab);
  w.body().SetPosition({0, 20, 0});
  // Five steps of falling cover only a few centimetres, so the wheels must have lost contact by
  // now.
  w.Seconds(0.1f);
  EXPECT_FALSE(w.drive->grounded()) << "in the air";
  // A fall of 20 m takes about 2 seconds, which leaves roughly as long again for the bounce to die
  // down.
  w.Seconds(4);
  EXPECT_TRUE(w.drive->grounded());
  // The machine's origin is at tyre level, so standing properly puts it at y 0.
  EXPECT_NEAR(0.0f, w.body().position().y, 0.1f) << "standing on its tyres, not on its belly";
  EXPECT_LT(w.Tilt(), 2.0f);
}

// The parts the game's machine components work with, by path below the machine.
struct Part {
  const char* prefab;
  const char* path;
  bool active;
};

class MachinePart : public ::testing::TestWithParam<Part> {};

INSTANTIATE_TEST_SUITE_P(
    AllMachines, MachinePart,
    ::testing::Values(Part{"dumper_truck", "Bed", true}, Part{"dumper_truck", "Bed/HydraulicBar", true},
                      Part{"dumper_truck", "Bed/Sand", false}, Part{"dumper_truck", "Bed/BackDoor", true},
                      Part{"dumper_truck", "Bed/BackCollider", false}, Part{"dumper_truck", "Bed/UpperCollider", false},
                      Part{"dumper_truck", "Bed/LoadingArea/BarrelSlot0", false},
                      Part{"dumper_truck", "Bed/LoadingArea/BarrelSlot2", false},
                      Part{"dumper_truck", "Bed/LoadingArea/CementSlot0", false},
                      Part{"dumper_truck", "Bed/LoadingArea/CementSlot2", false},
                      Part{"dumper_truck", "Bed/RoadBlockers", false}, Part{"dumper_truck", "Bed/WoodDrums", false},
                      Part{"dumper_truck", "Bed/Bricks", false}, Part{"dumper_truck", "Cab/Driver", true},
                      Part{"dumper_truck", "Cab/HoodView", true}, Part{"bulldozer", "Blade/BigArm/ShovelOld", true},
                      Part{"bulldozer", "Blade/BigArm/ShovelNew", false}, Part{"bulldozer", "Blade/BladeCollider", true},
                      Part{"bulldozer", "Cab/Driver", true}, Part{"bulldozer", "Cab/HoodView", true},
                      Part{"excavator", "UpperStructure/Deck/BoomMount/Boom/StickMount/Stick/BucketMount/Bucket/DiggingProbe", true},
                      Part{"excavator", "UpperStructure/Deck/Cab/Driver", true}, Part{"cement_mixer", "Drum", true},
                      Part{"cement_mixer", "Cab/Driver", true}));

TEST_P(MachinePart, SitsWhereTheGameLooksForIt) {
  DriveWorld w;
  // The list includes the excavator, which has its own drive model, so the vehicle controller is
  // not demanded here.
  w.Spawn(GetParam().prefab, false);
  Transform* part = w.body().Find(GetParam().path);
  ASSERT_NE(nullptr, part) << GetParam().prefab << ": " << GetParam().path;
  // This reads the part's own flag, whatever its parents are set to. Find also returns inactive
  // parts, so a hidden one still has to exist at its path.
  EXPECT_EQ(GetParam().active, part->gameObject()->activeSelf()) << GetParam().path;
}

TEST(MachinePart, TheDiggingProbeHoldsParticlesToolCollidersAndSandInThatOrder) {
  DriveWorld w;
  w.Spawn("excavator", false);
  Transform* probe = w.body().Find("UpperStructure/Deck/BoomMount/Boom/StickMount/Stick/BucketMount/Bucket/DiggingProbe");
  ASSERT_NE(nullptr, probe);
  // The children are fetched by index below, so the count has to be right before going on.
  ASSERT_EQ(3, probe->childCount());
  EXPECT_NE(nullptr, probe->GetChild(0)->gameObject()->GetComponent<ParticleSystem>());
  Transform* tools = probe->GetChild(1);
  // Without this check an empty group would pass, since the loop below would have nothing to test.
  ASSERT_GT(tools->childCount(), 0);
  for (Transform* tool : tools->children()) EXPECT_NE(nullptr, tool->gameObject()->GetComponent<BoxCollider>());
  EXPECT_FALSE(probe->GetChild(2)->gameObject()->activeSelf()) << "the bucket starts empty";
}

struct SteerCase {
  const char* button;
  // Multiplying by the sign lets one check serve both sides: a left turn of -20 degrees becomes 20
  // and passes the limit of 15.
  float sign;  // of the heading change
};

class SteeringButtons : public ::testing::TestWithParam<SteerCase> {};

INSTANTIATE_TEST_SUITE_P(VehicleController, SteeringButtons,
                         ::testing::Values(SteerCase{"Left", -1}, SteerCase{"Right", 1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_P(SteeringButtons, TurnTheMachineThatWay) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  float start = w.Heading();
  Input::SetButton("Throttle", true);
  Input::SetButton(GetParam().button, true);
  w.Seconds(4);
  float turned = WrapAngle180(w.Heading() - start);
  EXPECT_GT(turned * GetParam().sign, 15.0f);
  float x = w.body().position().x;
  EXPECT_GT(x * GetParam().sign, 1.0f) << "went off to that side";
}

struct ModeCase {
  const char* name;
  bool steeringWheel;
  bool accelerometer;
};

class SteeringMode : public ::testing::TestWithParam<ModeCase> {};

INSTANTIATE_TEST_SUITE_P(VehicleController, SteeringMode,
                         ::testing::Values(ModeCase{"wheel", true, false}, ModeCase{"tilt", false, true},
                                           ModeCase{"buttons", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice only swaps the on-screen control: the keys and a controller ("Steer" and the
// left/right buttons) steer in every mode, tilting only when tilt is chosen.
TEST_P(SteeringMode, KeysAndControllerSteerInEveryModeTiltOnlyInItsOwn) {
  const ModeCase& mode = GetParam();
  for (const char* input : {"Steer", "Tilt", "Left"}) {
    DriveWorld w;
    w.Spawn("dumper_truck");
    // Set anew in each round, because the previous round's world reset both flags when it was
    // destroyed.
    SteeringSettings::steeringWheel = mode.steeringWheel;
    SteeringSettings::accelerometer = mode.accelerometer;
    if (std::string(input) == "Left") Input::SetButton("Left", true);
    else Input::SetAxis(input, -1);
    w.Seconds(0.5f);
    float angle = w.drive->frontLeft.collider->steerAngle;
    // Of the nine pairs of mode and input, two must be ignored: "Tilt" in the wheel mode and
    // "Tilt" in the buttons mode.
    bool heard = std::string(input) != "Tilt" || mode.accelerometer;
    if (heard) {
      EXPECT_NEAR(-w.drive->maxSteerAngle, angle, 0.1f) << input << ": full left lock at standstill";
      EXPECT_FLOAT_EQ(angle, w.drive->frontRight.collider->steerAngle);
    } else {
      EXPECT_EQ(0.0f, angle) << input << " is not this mode's";
    }
  }
}

TEST(VehicleController, ReverseBacksUpToTheReverseTopSpeed) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  Input::SetButton("Reverse", true);
  w.Seconds(8);
  // Speed is signed, so backing up reads as negative. The two bounds keep it between 90% and 102%
  // of the reverse limit.
  EXPECT_LT(w.drive->speedKmh(), -0.9f * w.drive->reverseTopSpeed);
  EXPECT_GT(w.drive->speedKmh(), -1.02f * w.drive->reverseTopSpeed);
  EXPECT_LT(w.body().position().z, -10.0f);
}

TEST(VehicleController, ThrottleAgainstTheMotionBrakesBeforeItReverses) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  w.TopSpeedReachedAfter(12);
  Input::SetButton("Throttle", false);
  Input::SetButton("Reverse", true);
  // Ten steps after the change of pedals the machine is still rolling forward, so the wheels must
  // show full braking and no drive torque yet.
  w.Seconds(0.2f);
  for (WheelCollider* wheel : w.Wheels()) {
    EXPECT_EQ(0.0f, wheel->motorTorque);
    EXPECT_EQ(w.drive->brakeTorque, wheel->brakeTorque);
  }
  w.Seconds(8);
  EXPECT_LT(w.drive->speedKmh(), -0.9f * w.drive->reverseTopSpeed) << "then it backs up";
}

TEST(VehicleController, DisabledAppliesNoTorqueAndNoBrake) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  w.drive->SetEnabled(false);
  Input::SetButton("Throttle", true);
  Input::SetButton("Brake", true);
  w.Seconds(2);
  for (WheelCollider* wheel : w.Wheels()) {
    EXPECT_EQ(0.0f, wheel->motorTorque);
    EXPECT_EQ(0.0f, wheel->brakeTorque);
  }
  // The product drops the y part, so only movement along the ground counts and not the height at
  // which the machine rests.
  EXPECT_LT(glm::length(w.body().position() * Vector3(1, 0, 1)), 0.05f) << "stood still";

  // Rolling when switched off, it keeps rolling: nothing but the tyres' resistance slows it.
  Input::SetButton("Brake", false);
  // The throttle is still pressed from the first half of the test. It also stays pressed after the
  // controller is disabled again, so the machine coasts although the pedal is down.
  w.drive->SetEnabled(true);
  w.TopSpeedReachedAfter(12);
  float before = w.drive->speedKmh();
  w.drive->SetEnabled(false);
  w.Seconds(2);
  EXPECT_GT(w.drive->speedKmh(), 0.95f * before);
}

TEST(VehicleController, LettingGoOfThePedalsRollsToAStop) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  w.TopSpeedReachedAfter(12);
  Input::SetButton("Throttle", false);
  float took = w.RunUntil(30, [&] { return std::abs(w.drive->speedKmh()) < 0.2f; });
  // The two limits frame the wanted feel: under 4 seconds there is clearly some drag, over 1.5
  // seconds it is not a brake. The run itself may last 30 seconds, so a failure shows the real
  // time.
  EXPECT_LT(took, 4.0f) << "stops soon after the pedal is let go, does not coast on";
  EXPECT_GT(took, 1.5f) << "rolls to a stop, does not slam on the brakes";
}

TEST(VehicleController, TheSameInputsDriveTheSamePathEveryRun) {
  // Each call builds its own world, and destroying it resets the input, so the second run starts
  // with no button held from the first. The result is copied out before the world is gone.
  auto drive = [] {
    DriveWorld w;
    w.Spawn("dumper_truck");
    Input::SetButton("Throttle", true);
    w.Seconds(3);
    Input::SetButton("Left", true);
    w.Seconds(2);
    Input::SetButton("Brake", true);
    w.Seconds(1);
    return std::make_pair(w.body().position(), w.body().rotation());
  };
  auto first = drive();
  auto second = drive();
  // Compared exactly, with no tolerance: even a difference in the last bit means that the runs
  // took different paths.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_GT(glm::length(first.first), 5.0f) << "it went somewhere";
}

TEST(VehicleController, WheelModelsSitAtTheirCollidersPose) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  // Read after the suspension has settled, so the final check measures rolling and steering and
  // not the drop onto the ground.
  Quaternion atRest = w.drive->frontLeft.model->rotation();
  Input::SetButton("Throttle", true);
  Input::SetButton("Right", true);
  w.Seconds(1.1f);
  for (VehicleWheel* wheel : {&w.drive->frontLeft, &w.drive->frontRight, &w.drive->rearLeft, &w.drive->rearRight}) {
    Vector3 p;
    Quaternion q;
    wheel->collider->GetWorldPose(p, q);
    EXPECT_LT(glm::length(wheel->model->position() - p), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(wheel->model->rotation(), q)), 0.9999f);
  }
  // The loop above compares models with colliders and would also pass if nothing moved. A dot
  // product under 0.999 means a rotation of more than about 5 degrees.
  EXPECT_LT(std::abs(glm::dot(w.drive->frontLeft.model->rotation(), atRest)), 0.999f) << "the wheel turned";
}

TEST(VehicleController, EnginePitchRisesWithTheWheelsTurn) {
  DriveWorld w;
  w.Spawn("dumper_truck");
  AudioSource* engine = w.drive->engineSound.get();
  ASSERT_NE(nullptr, engine);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_TRUE(engine->loop);
  float idle = engine->pitch;
  w.TopSpeedReachedAfter(12);
  EXPECT_GT(engine->pitch, idle + 0.5f);
}

struct MuteCase {
  const char* name;
  bool soundOff;
  bool paused;
  bool enabled;
  // What is expected. Any one of the three conditions before it, sound off, paused or controller
  // disabled, is enough to mute the engine.
  bool muted;
};

class EngineMute : public ::testing::TestWithParam<MuteCase> {};

INSTANTIATE_TEST_SUITE_P(VehicleController, EngineMute,
                         ::testing::Values(MuteCase{"heard", false, false, true, false},
                                           MuteCase{"paused", false, true, true, true},
                                           MuteCase{"soundOff", true, false, true, true},
                                           MuteCase{"disabled", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(EngineMute, FollowsTheGamesSayAndTheControllersState) {
  const MuteCase& c = GetParam();
  DriveWorld w;
  w.Spawn("dumper_truck");
  static bool paused;  // outlives the test: the hook is shared by every machine
  paused = c.paused;
  // The hook reads `paused` whenever it is called, so changing the variable later takes effect
  // without setting the hook again.
  VehicleController::muteWhen = [] { return paused; };
  VehicleController::soundOff = c.soundOff;
  w.drive->SetEnabled(c.enabled);
  w.Seconds(0.1f);
  EXPECT_EQ(c.muted, w.drive->engineSound->mute);
  // True for the "paused" case alone, the one where clearing the pause should bring the sound
  // back.
  if (c.muted && c.enabled && !c.soundOff) {
    paused = false;
    w.Seconds(0.1f);
    EXPECT_FALSE(w.drive->engineSound->mute) << "heard again after the pause";
  }
  VehicleController::muteWhen = nullptr;
  VehicleController::soundOff = false;
}

struct CrashCase {
  const char* name;
  // The two speeds used, 2.5 and 8, lie on either side of the point where a knock becomes loud
  // enough to play the sound.
  float speed;  // m/s toward the wall
  bool soundOff;
  bool crash;
};

class CrashSound : public ::testing::TestWithParam<CrashCase> {};

INSTANTIATE_TEST_SUITE_P(VehicleController, CrashSound,
                         ::testing::Values(CrashCase{"hardKnock", 8, false, true},
                                           CrashCase{"gentleTouch", 2.5f, false, false},
                                           CrashCase{"hardKnockSoundOff", 8, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CrashSound, PlaysOnAHardKnockOnly) {
  const CrashCase& c = GetParam();
  DriveWorld w;
  GameObject* wall = w.engine.CreateObject("Wall");
  // The wall is 1 thick, so its near face is at z 5, and it stands on the ground from y 0 to 4.
  wall->transform().localPosition = {0, 2, 5.5f};
  wall->AddComponent<BoxCollider>()->size = {10, 4, 1};
  w.Spawn("dumper_truck");
  VehicleController::soundOff = c.soundOff;
  // Gives the machine its speed directly, so that the impact does not depend on how quickly it can
  // accelerate over the short distance to the wall.
  w.rigidbody().SetVelocity(Vector3(0, 0, c.speed));
  bool played = false;
  // The result is collected after every step, because the sound may have ended again before the
  // two seconds are over.
  w.Watch(2, [&] { played = played || w.drive->crashSound->isPlaying(); });
  EXPECT_EQ(c.crash, played);
  EXPECT_LT(w.body().position().z, 2.0f) << "the wall held";
}

}  // namespace
}  // namespace gw::test
