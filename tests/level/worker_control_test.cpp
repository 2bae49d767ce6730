/*
 * Walks a LeftJoystickPlayerController through a JSON scene with a joystick object, a marker and a
 * physics body, and checks his motion, heading, animation and footsteps. WorkerWorld stores the
 * level and sound settings and loads the scene, Stick() sets the axes the joystick object reads,
 * and the frames that follow run the physics. Walking speed and the swing of his heading are
 * judged by counted physics steps. The last test uses a bare object without these parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/level_keys.h"
#include "level/orbit_camera.h"
#include "level/worker_control.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"
#include "platform/log_capture.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/temp_dir.h"
#include "test_world.h"

namespace gw::test {
namespace {

// Counts physics steps, so speeds are measured per step and not per frame.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Marker and worker differ in both position and yaw (45 against 30), so a test can tell which of
// the two was taken over. The joystick reads axes of its own, Horizontal1 and Vertical1, which
// Stick() sets.
const char* kWorkerScene = R"({"objects": [
  {"name": "Marker", "tag": "workerjoy", "position": [20, 0, -5], "rotation": [0, 45, 0]},
  {"name": "WorkerJoyStick", "components": [
    {"type": "JoystickInput", "horizontalAxis": "Horizontal1", "verticalAxis": "Vertical1"}]},
  {"name": "Worker", "position": [1, 0, 2], "rotation": [0, 30, 0],
   "children": [{"name": "Model", "rotation": [0, 45, 0]}],
   "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider"},
    {"type": "AudioSource", "loop": true}, {"type": "Animator"},
    {"type": "LeftJoystickPlayerController", "leftJoystick": "/WorkerJoyStick",
     "rotationTarget": "/Worker/Model", "animator": "/Worker"}]}]})";

struct WorkerWorld : TestWorld {
  TempDir dir;
  GameObject* worker = nullptr;
  StepCounter* counter = nullptr;

  explicit WorkerWorld(int level, int soundOnOff = 0) {
    Prefs::Open(dir.path() / "prefs.sqlite");
    // Level and sound switch are stored before Load(), because the worker's place depends on the
    // level as soon as he is enabled.
    Prefs::SetInt(keys::kPlayLevelNumber, level);
    Prefs::SetInt(keys::kSoundOnOff, soundOnOff);
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    counter = Create("Steps")->AddComponent<StepCounter>();
    EXPECT_EQ("", Load(kWorkerScene));
    worker = GameObject::Find("/Worker");
  }
  // Objects go first, while the preferences are still open and the folder under them exists; the
  // members are destroyed after this body.
  ~WorkerWorld() {
    engine.DestroyAll();
    Prefs::Close();
  }
  // An orbit camera turned to a yaw, standing for the one on the machine camera rig.
  MouseOrbitImproved* OrbitCamera(float yaw) {
    GameObject* cam = Create("Cam");
    cam->transform().SetRotation(QuatFromEuler({0, yaw, 0}));
    auto* orbit = cam->AddComponent<MouseOrbitImproved>();
    Frames(1);
    return orbit;
  }
  void Stick(float x, float y) {
    Input::SetAxis("Horizontal1", x);
    Input::SetAxis("Vertical1", y);
  }
  Animator& Anim() const { return *worker->GetComponent<Animator>(); }
  bool Footsteps() const { return worker->GetComponent<AudioSource>()->enabled(); }
  float Yaw() const { return worker->transform().eulerAngles().y; }
  Quaternion ModelRotation() const { return worker->transform().GetChild(0)->localRotation; }
};

TEST(LeftJoystickPlayerController, ReleasedStickLeavesTheWorkerStandingIdleAndSilent) {
  WorkerWorld w(10);
  w.OrbitCamera(90);
  w.Stick(0, 1);
  w.Frames(5);  // walking first, so the stop has something to undo
  ASSERT_TRUE(w.Anim().GetBool("Walk"));
  ASSERT_TRUE(w.Footsteps());
  w.Stick(0, 0);
  // One frame takes in the released stick, and the snapshot follows it. The camera still stands at
  // a yaw of 90, so a heading that went on turning would show.
  w.Frames(1);
  Vector3 at = w.worker->transform().position();
  Quaternion heading = w.worker->transform().rotation();
  Quaternion model = w.ModelRotation();
  w.Frames(30);
  EXPECT_TRUE(w.Anim().GetBool("Idle"));
  EXPECT_FALSE(w.Anim().GetBool("Walk"));
  EXPECT_FALSE(w.Footsteps());
  EXPECT_LT(glm::distance(at, w.worker->transform().position()), 1e-5f);
  EXPECT_EQ(heading, w.worker->transform().rotation());
  EXPECT_EQ(model, w.ModelRotation());
}

struct WalkCase {
  float x, y;
  float right, forward;  // expected direction in the worker's own frame
  float speed;           // world units per second
};

TEST(LeftJoystickPlayerController, WalksAtTheDirectionLengthTimesMoveSpeedSquared) {
  const float d = 0.70710677f;
  // 36 is the pace at a full straight push, and half a push gives 18. The diagonal (d, d) has
  // length 1 but is expected at 36 * 0.7071, about 25.5, so the pace doesn't follow the stick's
  // length alone.
  const WalkCase cases[] = {
      {0, 1, 0, 1, 36},           // straight up: along his forward axis
      {1, 0, 1, 0, 36},
      {0, -0.5f, 0, -1, 18},
      {d, d, d, d, 36 * d},       // full diagonal: about 0.71 of the straight pace
      {-d, d, -d, d, 36 * d},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    WorkerWorld w(10);  // no orbit camera: his heading stays as the scene set it
    w.Frames(1);
    Vector3 forward = w.worker->transform().forward();
    Vector3 right = w.worker->transform().right();
    w.Stick(c.x, c.y);
    // Three frames let the walk settle before the measured stretch starts.
    w.Frames(3);
    Vector3 from = w.worker->transform().position();
    int steps = w.counter->steps;
    w.Frames(60);
    // Sixty frames need not hold a fixed number of physics steps, so the time is the counted steps
    // times 0.02 s.
    float seconds = (w.counter->steps - steps) * 0.02f;
    Vector3 velocity = (w.worker->transform().position() - from) / seconds;
    Vector3 expected = glm::normalize(right * c.right + forward * c.forward) * c.speed;
    EXPECT_LT(glm::distance(expected, velocity), 0.01f) << velocity.x << " " << velocity.y << " " << velocity.z;
    EXPECT_NEAR(c.speed / 36, w.Anim().GetFloat("speed"), 1e-4f);
    EXPECT_TRUE(w.Anim().GetBool("Walk"));
    EXPECT_FALSE(w.Anim().GetBool("Idle"));
  }
}

TEST(LeftJoystickPlayerController, FootstepsFollowTheSoundSwitchWhileWalking) {
  // A stored 1 means sound off. The walk animation runs either way; just the footsteps depend on
  // it.
  for (int soundOnOff : {0, 1}) {
    SCOPED_TRACE(soundOnOff);
    WorkerWorld w(10, soundOnOff);
    w.Stick(0.3f, 0.8f);
    w.Frames(10);
    EXPECT_TRUE(w.Anim().GetBool("Walk"));
    EXPECT_EQ(soundOnOff != 1, w.Footsteps());
  }
}

TEST(LeftJoystickPlayerController, EnablingPutsHimAtTheMarkerExceptInLevelThree) {
  struct Case {
    int level;
    Vector3 at;
  };
  const Case cases[] = {{3, {1, 0, 2}}, {10, {20, 0, -5}}, {1, {20, 0, -5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    WorkerWorld w(c.level);
    w.Frames(1);
    EXPECT_LT(glm::distance(c.at, w.worker->transform().position()), 1e-4f);
    EXPECT_NEAR(30, w.Yaw(), 1e-3f);  // position only

    // Walked away, switched off and on again.
    w.worker->transform().SetPosition({7, 0, 7});
    // Switching him off and on enables the controller again, which sends him back to the marker;
    // in level 3 he stays at (7, 0, 7).
    w.worker->SetActive(false);
    w.worker->SetActive(true);
    w.Frames(1);
    Vector3 expected = c.level == 3 ? Vector3(7, 0, 7) : c.at;
    EXPECT_LT(glm::distance(expected, w.worker->transform().position()), 1e-4f);
  }
}

TEST(LeftJoystickPlayerController, WalkingSwingsHisHeadingFromZeroTowardTheCameraYaw) {
  WorkerWorld w(10);
  w.OrbitCamera(90);
  w.Stick(0, 1);
  int steps = w.counter->steps;
  w.Frames(12);
  // The swing starts from 0 and not from the scene's yaw of 30. After ten steps 0.9^10 = 0.349 of
  // the gap is left, so the yaw would be about 58.6.
  int walked = w.counter->steps - steps;
  ASSERT_GT(walked, 0);
  // Each step closes a tenth (0.02 s × 5) of the gap to the camera's yaw.
  EXPECT_NEAR(90 * (1 - std::pow(0.9f, walked)), w.Yaw(), 1e-2f);
}

TEST(LeftJoystickPlayerController, ModelTurnsTowardTheWalkingDirection) {
  WorkerWorld w(10);
  w.Stick(-1, 0);  // to his left
  w.Frames(120);
  // The model's rotation is local to the worker, so left here means his left, wherever he faces. A
  // dot product of 0.9999 allows an error of under one degree.
  Vector3 facing = w.ModelRotation() * vec::forward;
  EXPECT_GT(glm::dot(facing, vec::left), 0.9999f);
}

TEST(LeftJoystickPlayerController, ReportsMissingPartsAndKeepsRunning) {
  TestWorld w;
  // The capture starts before the component is added, so messages logged at any point of its start
  // are caught.
  LogCapture log;
  GameObject* worker = w.Create("Worker");
  auto* control = worker->AddComponent<LeftJoystickPlayerController>();
  Input::SetAxis("Horizontal", 1);
  w.Frames(5);
  std::vector<std::string> lines;
  for (std::string l : log.Lines()) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    lines.push_back(l);
  }
  for (const char* message : {"A RigidBody component is required on this game object.",
                              "The left joystick is not attached.", "The target rotation game object is not attached."})
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), std::string("error ") + message)) << message;
  EXPECT_EQ(control, LeftJoystickPlayerController::instance);
}

}  // namespace
}  // namespace gw::test
