/*
 * Defines the one master volume all sources share, initially full.
 */
#include "platform/audio/audio_listener.h"

namespace gw {

float AudioListener::volume = 1.0f;

}  // namespace gw
