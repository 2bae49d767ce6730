#pragma once
// A rewarded-video button that is there only when a video can be served: while the ad service
// has none ready, the Image and Button on its object are off and its children hidden, so nobody
// taps it just to be told there is no connection. Checked every frame: a video that loads later
// brings the button back.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class VideoButtonGate : public Behaviour {
 public:
  static void Describe(Reflection<VideoButtonGate>& r);
  void Update() override;
};

}  // namespace gw
