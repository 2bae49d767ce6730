/*
 * Fetches the rigid body once at start and hands it `com`; later edits of `com` are not passed on
 * here. Without a body it logs an error and returns.
 */
#include "machines/com.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace gw {

void COM::Describe(Reflection<COM>& r) { r.field("com", &COM::com).field("rb", &COM::rb); }

void COM::Start() {
  rb = GetComponent<Rigidbody>();
  if (!rb) {
    log::Error("COM {}: no rigid body on the object: centre of mass left as it is", gameObject()->path());
    return;
  }
  rb->SetCenterOfMass(com);
}

}  // namespace gw

using gw::COM;
GW_REGISTER_COMPONENT(COM)
