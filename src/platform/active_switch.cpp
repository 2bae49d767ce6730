/*
 * Exposes SetActive by name through reflection and forwards the flag to the object the component
 * sits on.
 */
#include "platform/active_switch.h"

#include "platform/game_object.h"

namespace gw {

void ActiveSwitch::Describe(Reflection<ActiveSwitch>& r) { r.method("SetActive", &ActiveSwitch::SetActive); }

void ActiveSwitch::SetActive(bool on) { gameObject()->SetActive(on); }

}  // namespace gw

using gw::ActiveSwitch;
GW_REGISTER_COMPONENT(ActiveSwitch)
