// Driving a machine flat out into the site's props: light ones (cones, barriers) get knocked aside
// or over, heavy ones (fence sections, containers, the site office) stop the machine. Nothing ends
// up inside or under a machine's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_loader.h"
#include "platform/vehicle/vehicle_controller.h"
#include "level/gameplay_controller.h"
#include "machines/car_controller.h"

namespace gw::test {
namespace {

constexpr float kStep = 0.02f;

struct PropCase {
  const char* machine;
  const char* prop;
  bool light;  // knocked about; otherwise it holds the machine
};

std::string CaseName(const PropCase& c) { return std::string(c.machine) + "_" + c.prop; }

class PropContact : public ::testing::TestWithParam<PropCase> {
 protected:
  void SetUp() override {
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {600, 1, 600};
  }
  void TearDown() override {
    engine.DestroyAll();
    Input::Reset();
  }

  GameObject* Spawn(const std::string& prefab, const Vector3& at) {
    std::string error;
    GameObject* original = SceneLoader::PrefabTemplate(prefab, &error);
    EXPECT_NE(nullptr, original) << error;
    return original ? Instantiate(original, at, kIdentity) : nullptr;
  }

  // The machine's solid boxes on its own layer: the colliders that stop things. (The excavator's
  // bucket colliders are on the tool layer, which meets the ground and bricks, not props.)
  std::vector<BoxCollider*> Solids() const {
    std::vector<BoxCollider*> boxes;
    for (BoxCollider* box : machine->GetComponentsInChildren<BoxCollider>())
      if (box->isActiveAndEnabled() && !box->isTrigger && box->gameObject()->layer == machine->layer)
        boxes.push_back(box);
    return boxes;
  }
  // The world point `p` is inside one of the machine's boxes or in the space below one, down to
  // the ground: a prop there went through the body or under it.
  bool InsideOrUnder(const Vector3& p) const {
    for (BoxCollider* box : Solids()) {
      Vector3 local = box->transform()->InverseTransformPoint(p) - box->center;
      Vector3 half = box->size * 0.5f;
      if (std::abs(local.x) < half.x && std::abs(local.z) < half.z && local.y < half.y) return true;
    }
    return false;
  }
  // How far the machine reaches along the world z (its driving direction) with the boxes that
  // come lower than `below` (an arm held over a prop does not count as reaching into it).
  float FrontZ(float below = 1e9f) const {
    float front = -1e9f;
    for (BoxCollider* box : Solids()) {
      Vector3 h = box->size * 0.5f;
      float boxFront = -1e9f, bottom = 1e9f;
      for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
          for (float z : {-h.z, h.z}) {
            Vector3 corner = box->transform()->TransformPoint(box->center + Vector3(x, y, z));
            boxFront = std::max(boxFront, corner.z);
            bottom = std::min(bottom, corner.y);
          }
      if (bottom < below) front = std::max(front, boxFront);
    }
    return front;
  }
  Vector3 PropCentre() const {
    BoxCollider* box = prop->GetComponent<BoxCollider>();
    return box->transform()->TransformPoint(box->center);
  }
  float PropTilt() const { return glm::degrees(std::acos(Clamp(prop->transform().up().y, -1, 1))); }

  Engine engine{EngineOptions{true, kStep, 8}};
  GameObject* machine = nullptr;
  GameObject* prop = nullptr;
};

INSTANTIATE_TEST_SUITE_P(
    AllMachines, PropContact,
    ::testing::Values(PropCase{"dumper_truck", "cone", true}, PropCase{"dumper_truck", "barrier", true},
                      PropCase{"dumper_truck", "fence", false}, PropCase{"dumper_truck", "site_office", false},
                      PropCase{"bulldozer", "cone", true}, PropCase{"bulldozer", "barrier", true},
                      PropCase{"bulldozer", "fence", false}, PropCase{"bulldozer", "container", false},
                      PropCase{"cement_mixer", "cone", true}, PropCase{"cement_mixer", "barrier", true},
                      PropCase{"cement_mixer", "fence", false}, PropCase{"cement_mixer", "container", false},
                      PropCase{"forklift", "cone", true}, PropCase{"forklift", "barrier", true},
                      PropCase{"forklift", "fence", false}, PropCase{"forklift", "site_office", false},
                      PropCase{"excavator", "cone", true}, PropCase{"excavator", "barrier", true},
                      PropCase{"excavator", "fence", false}, PropCase{"excavator", "container", false}),
    [](const auto& info) { return CaseName(info.param); });

// Flat out: the wheeled machines through the shared vehicle controller and its pedal, the
// excavator through its own drive, whose throttle is the drive buttons' axis.
struct FlatOut {
  VehicleController* vehicle = nullptr;
  CarController* tracks = nullptr;

  explicit FlatOut(GameObject& machine)
      : vehicle(machine.GetComponent<VehicleController>()), tracks(machine.GetComponent<CarController>()) {}
  bool found() const { return vehicle || tracks; }
  void Press() {
    if (vehicle) {
      Input::SetButton("Throttle", true);
    } else {
      tracks->vehicleIsActive = true;
      tracks->inputs.yAxis = 1;
    }
  }
  float metresPerSecond() const { return vehicle ? vehicle->speedKmh() / 3.6f : tracks->speed; }
};

TEST_P(PropContact, FlatOutIntoThePropKnocksItAsideOrStopsNeverPassesThrough) {
  const PropCase& c = GetParam();
  machine = Spawn(c.machine, {0, 0.05f, 0});
  ASSERT_NE(nullptr, machine);
  FlatOut drive(*machine);
  ASSERT_TRUE(drive.found());
  if (drive.tracks) {
    // The excavator drives only while the gameplay controller is in drive mode, not arm mode.
    engine.CreateObject("GameController")->AddComponent<GameMangere>()->InDriveMode = true;
  }
  engine.StepFrames(75);  // the suspension settles
  drive.Press();
  // Up to its top speed: the speed no longer grows by a hundredth in a second.
  float secondAgo = -1;
  for (int i = 0; i < 12 && drive.metresPerSecond() > secondAgo * 1.01f; ++i) {
    secondAgo = drive.metresPerSecond();
    engine.StepFrames(50);
  }
  const float v = drive.metresPerSecond();
  ASSERT_GT(v, 1.0f) << "it drives";
  ASSERT_LE(v, secondAgo * 1.01f) << "reaches its top speed first";

  // The prop stands a second's drive ahead of the machine's front.
  float ahead = FrontZ() + v;
  Vector3 spot(machine->transform().position().x, 0, 0);
  spot.z = ahead;
  prop = Spawn(c.prop, spot);
  ASSERT_NE(nullptr, prop);
  BoxCollider* propBox = prop->GetComponent<BoxCollider>();
  ASSERT_NE(nullptr, propBox);
  float nearFace = ahead + propBox->center.z - propBox->size.z * 0.5f;
  const float propTop = prop->transform().TransformPoint(propBox->center + Vector3(0, propBox->size.y * 0.5f, 0)).y;
  Vector3 start = PropCentre();

  std::ostringstream inside;
  float reach = -1e9f;
  float tilt = 0;
  float minSpeed = v;
  for (int i = 0; i < 200; ++i) {  // four seconds
    engine.StepFrames(1);
    if (InsideOrUnder(PropCentre()) && inside.tellp() == 0)
    {
      Vector3 at = PropCentre();
      inside << "at " << i * kStep << " s the prop's centre (" << at.x << ", " << at.y << ", " << at.z
             << ") is in or under the body";
    }
    reach = std::max(reach, FrontZ(propTop));
    tilt = std::max(tilt, PropTilt());
    minSpeed = std::min(minSpeed, drive.metresPerSecond());
  }
  EXPECT_TRUE(inside.str().empty()) << inside.str();
  float moved = glm::length(PropCentre() - start);
  if (c.light) {
    EXPECT_TRUE(moved > 1.0f || tilt > 45) << "knocked aside or over: moved " << moved << " m, tipped " << tilt;
    EXPECT_GT(reach, nearFace) << "the machine got to it";
    EXPECT_GT(PropCentre().y, -0.2f) << "not pushed into the ground";
  } else {
    EXPECT_LT(moved, 0.05f) << "it stands";
    EXPECT_LT(reach, nearFace + 0.3f) << "the machine's front stopped at its face";
    EXPECT_LT(minSpeed, 0.3f) << "it stopped the machine";
  }
}

}  // namespace
}  // namespace gw::test
