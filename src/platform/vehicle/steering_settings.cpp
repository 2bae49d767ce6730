/*
 * Gives the two shared steering switches their storage; both start off.
 */
#include "platform/vehicle/steering_settings.h"

namespace gw {

bool SteeringSettings::steeringWheel = false;
bool SteeringSettings::accelerometer = false;

}  // namespace gw
