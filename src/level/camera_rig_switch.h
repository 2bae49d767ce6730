#pragma once
// On the machine camera rig `DrvCam`: connects the follow camera's view cycle to the parts of
// the game it switches (the driver figure of the machine driven last, the orbit camera on the
// rig, the orbit camera's hint image).
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DrvCamViewSwitch : public Behaviour {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace gw
