#pragma once
// Lets a button or an animation event switch an object on or off without code of its own
// ({"call": "/Canvas/Panel:ActiveSwitch.SetActive", "arg": false}).
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class ActiveSwitch : public Behaviour {
 public:
  static void Describe(Reflection<ActiveSwitch>& r);
  // Switches this component's own object.
  void SetActive(bool on);
};

}  // namespace gw
