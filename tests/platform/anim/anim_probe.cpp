/*
 * Exposes the probe's fields and methods by name, so that animation tracks can write them and
 * events call them.
 */
#include "platform/anim/anim_world.h"

namespace gw::test {

void AnimProbe::Describe(Reflection<AnimProbe>& r) {
  r.field("level", &AnimProbe::level)
      .field("steps", &AnimProbe::steps)
      .field("lit", &AnimProbe::lit)
      .field("tint", &AnimProbe::tint)
      .method("Ping", &AnimProbe::Ping)
      .method("Say", &AnimProbe::Say);
}
GW_REGISTER_COMPONENT(AnimProbe)

}  // namespace gw::test
