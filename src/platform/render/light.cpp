/*
 * Names the light's fields for scene files and keeps the shared list behind All() current:
 * enabling adds the light, disabling removes it, so a disabled light drops out.
 */
#include "platform/render/light.h"

#include "platform/render/active_list.h"

namespace gw {

void Light::Describe(Reflection<Light>& r) {
  r.field("lightType", &Light::lightType)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("shadows", &Light::shadows);
}
GW_REGISTER_COMPONENT(Light)

void Light::OnEnable() { ActiveList<Light>::Add(this); }
void Light::OnDisable() { ActiveList<Light>::Remove(this); }
const std::vector<Light*>& Light::All() { return ActiveList<Light>::Items(); }

}  // namespace gw
