/*
 * Only registers the component; its fields are described in the header.
 */
#include "machines/excavator_animation_control.h"

using gw::ExcavatorAnimationControl;
GW_REGISTER_COMPONENT(ExcavatorAnimationControl)
