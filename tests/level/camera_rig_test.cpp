/*
 * Tests the view button on the camera rig, which leads from chase to hood to orbit and back to
 * chase. Each test builds a small scene from JSON, presses the button through RigWorld and
 * compares one line of text from Seen, which joins the active camera, the driver figure and the
 * orbit hint. The driver is hidden only in the hood view, and the hint shows only with the orbit
 * camera. The second test changes the cameras by hand in mid-walk, as when a new machine takes
 * over.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/camera_rig_switch.h"
#include "level/gameplay_controller.h"
#include "level/orbit_camera.h"
#include "platform/input.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/vehicle_markers.h"
#include "test_world.h"

namespace gw::test {
namespace {

// The rig's components are spliced in as text, so the caller decides their order. The truck stands
// 40 units away with the Player tag, and the hint starts inactive.
std::string RigScene(const std::string& rigComponents) {
  return R"json({"objects": [
    {"name": "HUD", "children": [{"name": "OrbitHint", "active": false}]},
    {"name": "GameController", "components": [{"type": "GameMangere", "orbitCamImg": "/HUD/OrbitHint"}]},
    {"name": "DrvCam", "components": [)json" + rigComponents + R"json(]},
    {"name": "dumper truck(Clone)", "tag": "Player", "position": [0, 0, 40],
     "children": [{"name": "Hood", "position": [0, 2, 1]}, {"name": "Driver"}],
     "components": [{"type": "VehicleViews", "hoodView": "./Hood"},
                    {"type": "PlayerTriggerHandling", "driverInside": "./Driver"}]}]})json";
}

const char* kFollow = R"({"type": "FollowCamera"})";
// Starts disabled, so that the follow camera alone is on when the scene opens.
const char* kOrbit = R"({"type": "MouseOrbitImproved", "enabled": false})";
const char* kSwitch = R"({"type": "DrvCamViewSwitch"})";

// Both pointers are borrowed from the loaded scene. The constructor runs one frame, so the
// components have had an update before the first press.
struct RigWorld : TestWorld {
  FollowCamera* follow = nullptr;
  MouseOrbitImproved* orbit = nullptr;

  explicit RigWorld(const std::string& rigComponents) {
    EXPECT_EQ("", Load(RigScene(rigComponents)));
    follow = GameObject::Find("/DrvCam")->GetComponent<FollowCamera>();
    orbit = GameObject::Find("/DrvCam")->GetComponent<MouseOrbitImproved>();
    Frames(1);
  }
  // The frame after the release makes the next call a new press and not a longer hold.
  void PressView() {
    Input::SetButton("View", true);
    Frames(1);
    Input::SetButton("View", false);
    Frames(1);
  }
  // Rig, driver figure and hint as the player sees them.
  std::string Seen() const {
    std::string s;
    // Exactly one camera should be on. If both flags agree, the text says so and matches no
    // expected string, so the fault shows in the failure message.
    if (follow->enabled() == orbit->enabled()) s = "both cameras " + std::string(follow->enabled() ? "on" : "off");
    else if (orbit->enabled()) s = "orbit";
    else s = follow->view() == FollowCamera::View::Hood ? "hood" : "chase";
    s += GameObject::Find("/dumper truck(Clone)/Driver")->activeSelf() ? ", driver" : ", no driver";
    s += GameObject::Find("/HUD/OrbitHint")->activeSelf() ? ", hint" : "";
    return s;
  }
};

TEST(DrvCamViewSwitch, ViewButtonWalksTheRigThroughHoodOrbitAndBackToChase) {
  // Whichever component the rig lists first, one press is one switch.
  for (std::string components : {std::string(kFollow) + "," + kOrbit + "," + kSwitch,
                                 std::string(kSwitch) + "," + kOrbit + "," + kFollow}) {
    // Names the component order in a failure, as both rounds run the same checks.
    SCOPED_TRACE(components);
    RigWorld w(components);
    EXPECT_EQ("chase, driver", w.Seen());
    w.PressView();
    EXPECT_EQ("hood, no driver", w.Seen());
    w.PressView();
    EXPECT_EQ("orbit, driver, hint", w.Seen());
    Transform* truck = &GameObject::Find("/dumper truck(Clone)")->transform();
    EXPECT_EQ(truck, w.orbit->target.get());
    // The orbit camera must already be at its distance of 20 from the truck, which shows that it
    // follows the new target and has not stayed where the hood view was.
    EXPECT_NEAR(20, glm::distance(truck->position(), GameObject::Find("/DrvCam")->transform().position()), 1e-3f);
    w.PressView();  // heard by the rig while the follow camera is off
    EXPECT_EQ("chase, driver", w.Seen());
    // Leaving the orbit lets go of the target and sets the counter back to 0, so the next walk
    // starts afresh.
    EXPECT_EQ(nullptr, w.orbit->target.get());
    EXPECT_EQ(0, w.follow->viewSwitchCounter);
  }
}

TEST(DrvCamViewSwitch, NewMachineHandOverMakesTheNextPressReturnToChase) {
  RigWorld w(std::string(kFollow) + "," + kOrbit + "," + kSwitch);
  w.PressView();
  w.PressView();
  ASSERT_EQ("orbit, driver, hint", w.Seen());
  // What the level does when it brings in the next machine.
  w.orbit->SetEnabled(false);
  w.follow->SetEnabled(true);
  // From chase a press would normally give the hood view. With the counter set to 6 the first
  // press gives chase again, and the hood comes with the one after.
  w.follow->viewSwitchCounter = 6;
  w.PressView();
  EXPECT_EQ("chase, driver", w.Seen());
  w.PressView();
  EXPECT_EQ("hood, no driver", w.Seen());
}

}  // namespace
}  // namespace gw::test
