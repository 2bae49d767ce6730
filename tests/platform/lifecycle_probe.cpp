/*
 * Binds the probe's fields and methods to string names and registers the type as a component, so
 * scene JSON can create a LifecycleProbe and set its fields.
 */
#include "platform/lifecycle_probe.h"

namespace gw::test {

// The observations pokes, lastArg, frames and fixedSteps are not listed: tests read them directly.
void LifecycleProbe::Describe(Reflection<LifecycleProbe>& r) {
  r.field("label", &LifecycleProbe::label)
      .field("count", &LifecycleProbe::count)
      .field("speed", &LifecycleProbe::speed)
      .field("flag", &LifecycleProbe::flag)
      .field("offset", &LifecycleProbe::offset)
      .field("tint", &LifecycleProbe::tint)
      .field("words", &LifecycleProbe::words)
      .field("other", &LifecycleProbe::other)
      .field("anchor", &LifecycleProbe::anchor)
      .field("partner", &LifecycleProbe::partner)
      .field("group", &LifecycleProbe::group)
      .field("onPoke", &LifecycleProbe::onPoke)
      .field("logFrames", &LifecycleProbe::logFrames)
      .method("Poke", &LifecycleProbe::Poke)
      .method("PokeWith", &LifecycleProbe::PokeWith)
      .method("SetCount", &LifecycleProbe::SetCount)
      .method("SetFlag", &LifecycleProbe::SetFlag);
}

}  // namespace gw::test

using gw::test::LifecycleProbe;
// The using above lets the macro take the unqualified name, the one scene files give as "type".
GW_REGISTER_COMPONENT(LifecycleProbe)
