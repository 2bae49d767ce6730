#pragma once
// Marks a button for keyboard and game-controller navigation: `cancel` buttons are what Esc / B
// presses (the topmost one on screen: the back or close button of the panel in front), and a
// `startHere` button takes the focus first when the focus has to be placed afresh.
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace gw {

class UiNavigation : public Behaviour {
 public:
  static void Describe(Reflection<UiNavigation>& r);

  bool cancel = false;
  bool startHere = false;
};

}  // namespace gw
