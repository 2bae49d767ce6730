/*
 * Records arrivals in a trigger: the first matching one fixes the name and time and is logged,
 * later ones only raise the count.
 */
#include "zone_probe.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace gw {

void ZoneProbe::Describe(Reflection<ZoneProbe>& r) {
  r.field("watchTag", &ZoneProbe::watchTag)
      .field("entered", &ZoneProbe::entered)
      .field("visitor", &ZoneProbe::visitor)
      .field("enteredAt", &ZoneProbe::enteredAt)
      .field("entries", &ZoneProbe::entries);
}

void ZoneProbe::OnTriggerEnter(Collider* other) {
  // The machine is the object that carries the body, whichever of its colliders came in.
  Rigidbody* body = other->attachedRigidbody();
  // A collider without a rigidbody stands for itself, so its own object's tag is compared.
  GameObject* machine = body ? body->gameObject() : other->gameObject();
  if (machine->tag() != watchTag) return;
  // Counted before the early return, so three arrivals give entries = 3 while `visitor` stays the
  // first.
  ++entries;
  if (entered) return;
  entered = true;
  visitor = machine->name;
  enteredAt = static_cast<float>(Time::time);
  log::Info("{} entered {} at {:.2f} s", visitor, gameObject()->path(), enteredAt);
}

}  // namespace gw

using gw::ZoneProbe;
GW_REGISTER_COMPONENT(ZoneProbe)
