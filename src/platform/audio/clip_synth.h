#pragma once
// Recipes for the game's sounds, made in code so nothing has to be shipped or downloaded.
#include <string>

#include "platform/audio/audio_clip.h"

namespace gw::synth {

// Fills `clip` with the named sound; false when no recipe has that name.
// Looping sounds ("engine", "counting", "typing", "tirechange", "footsteps" and the music)
// are cut so that their end runs into their start without a click.
bool Make(const std::string& name, AudioClip& clip);

}  // namespace gw::synth
