/*
 * Registers the component and its four placement fields by name; it adds no behaviour of its own.
 */
#include "platform/vehicle/vehicle_views.h"

namespace gw {

void VehicleViews::Describe(Reflection<VehicleViews>& r) {
  r.field("hoodView", &VehicleViews::hoodView)
      .field("wheelView", &VehicleViews::wheelView)
      .field("distance", &VehicleViews::distance)
      .field("height", &VehicleViews::height);
}
GW_REGISTER_COMPONENT(VehicleViews)

}  // namespace gw
