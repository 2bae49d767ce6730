#pragma once
// A play scene with the excavator prefab standing on flat ground (a height field tagged "terrain"
// whose surface is at y = 0), and
// helpers to hold its arm sticks and read its joints.
#include <memory>
#include <string>

#include "machines/car_controller.h"
#include "machines/excavator_diging.h"
#include "machines/excavator_tools_working.h"
#include "platform/input.h"
#include "platform/physics/physics_world.h"
#include "tasks/play_scene.h"

namespace gw::test {

inline const std::string kBoom = "/Excavator/UpperStructure/Deck/BoomMount/Boom";
inline const std::string kStick = kBoom + "/StickMount/Stick";
inline const std::string kBucket = kStick + "/BucketMount/Bucket";
inline const std::string kProbe = kBucket + "/DiggingProbe";

class ExcavatorScene : public PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    Input::Reset();
    w.engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  }
  void TearDown() override {
    Input::Reset();
    PlayScene::TearDown();
  }

  // The excavator at the origin on flat ground; `withController` adds the gameplay controller
  // (in drive mode until switched).
  void Build(bool withController = true, int level = 14, bool firstFrame = true) {
    SetLevel(level);
    if (withController) {
      AddController();
      gm->FillFulePop = Make("FillFulePop", nullptr, false);
    }
    std::string error = w.Load(R"({"objects": [
      {"name": "Ground", "tag": "terrain", "position": [-512, -2, -512], "components": [{"type": "TerrainCollider", "terrainData": "dig_sample"}]},
      {"prefab": "excavator", "name": "Excavator", "position": [0, 0.05, 0]}]})");
    ASSERT_EQ(error, "");
    excavator = GameObject::Find("/Excavator");
    ASSERT_NE(excavator, nullptr);
    car = excavator->GetComponent<CarController>();
    arm = excavator->GetComponent<ExcavatorToolsWorking>();
    if (firstFrame) w.Frames(1);
  }

  void ArmMode() {
    if (gm && gm->InDriveMode) gm->ExxcavatorControlChange();
  }

  // Holds an axis for a while, then lets it go.
  void Hold(const char* axis, float value, double seconds) {
    Input::SetAxis(axis, value);
    w.Seconds(seconds);
    Input::SetAxis(axis, 0);
  }

  float LocalZ(const std::string& path) { return GameObject::Find(path)->transform().localEulerAngles().z; }

  GameObject* excavator = nullptr;
  CarController* car = nullptr;
  ExcavatorToolsWorking* arm = nullptr;
};

}  // namespace gw::test
