/*
 * Fills in the follow camera's callbacks, so that the camera can switch game objects without
 * knowing them. Awake sets the three callbacks once, and Update covers the time when the follow
 * camera is disabled.
 */
#include "level/camera_rig_switch.h"

#include "level/gameplay_controller.h"
#include "level/orbit_camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/vehicle_markers.h"

namespace gw {

GW_REGISTER_COMPONENT(DrvCamViewSwitch)

void DrvCamViewSwitch::Awake() {
  FollowCamera* follow = GetComponent<FollowCamera>();
  if (!follow) {
    log::Error("{}: DrvCamViewSwitch needs a FollowCamera on the same object", gameObject()->path());
    return;
  }
  follow->onDriverFigure = [](bool shown) {
    // The machine is looked up at each call, not captured in Awake, because the one driven last
    // changes during play.
    PlayerTriggerHandling* machine = PlayerTriggerHandling::instance;
    if (machine && machine->driverInside) machine->driverInside->SetActive(shown);
  };
  // The orbit camera sits on this same rig, so it is found once and kept. A rig without one leaves
  // the reference empty and the callback does nothing.
  follow->onOrbitCamera = [orbit = Ref<MouseOrbitImproved>(GetComponent<MouseOrbitImproved>())](bool on) {
    if (orbit) orbit->SetEnabled(on);
  };
  follow->onHideOrbitHint = [] {
    GameMangere* gm = GameMangere::instance;
    if (gm && gm->orbitCamImg) gm->orbitCamImg->SetActive(false);
  };
}

void DrvCamViewSwitch::Update() {
  // While the orbit camera has the view the follow camera is off and cannot hear its button.
  if (FollowCamera* follow = GetComponent<FollowCamera>(); follow && !follow->enabled()) follow->PollViewButton();
}

}  // namespace gw
