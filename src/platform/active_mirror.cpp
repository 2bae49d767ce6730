/*
 * Compares the two objects' own active flags in LateUpdate and calls SetActive only when they
 * differ; an unset reference makes it do nothing.
 */
#include "platform/active_mirror.h"

#include "platform/game_object.h"

namespace gw {

void ActiveMirror::Describe(Reflection<ActiveMirror>& r) {
  r.field("leader", &ActiveMirror::leader).field("follower", &ActiveMirror::follower);
}

void ActiveMirror::LateUpdate() {
  if (leader && follower && follower->activeSelf() != leader->activeSelf()) follower->SetActive(leader->activeSelf());
}

}  // namespace gw

using gw::ActiveMirror;
GW_REGISTER_COMPONENT(ActiveMirror)
