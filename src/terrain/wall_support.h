#pragma once
// A wall stands brick on brick. When bricks are knocked out of it, the bricks that no longer rest
// on anything come loose: they drop under gravity, tumble onto what lies below and settle there
// as rubble (and freeze once still). A brick still resting on the ground or on a standing brick
// stays in the wall, even with a gap beside or half under it.
#include "platform/game_object.h"

namespace gw {

// Looks at the standing bricks that share `knocked`'s parent (the wall) and lets go of every one
// that nothing holds up any more. A loose brick counts as knocked down: it loses its tag, so
// call this before asking whether the job is done.
void LoosenUnheldBricks(GameObject& knocked);

}  // namespace gw
