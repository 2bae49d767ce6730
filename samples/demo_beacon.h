#pragma once
// A warning beacon for the demo scene: its lamp blinks on a routine, so pausing time freezes it,
// and its operations can be bound to buttons or called from a script.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class DemoBeacon : public Behaviour {
 public:
  static void Describe(Reflection<DemoBeacon>& r);

  Ref<GameObject> lamp;
  float interval = 0.5f;
  int blinks = 0;
  std::string message;

  void Start() override;
  void Pause();
  void Resume();
  void SetInterval(float seconds);
  void Say(std::string text);

 private:
  Routine Blink();
};

}  // namespace gw
