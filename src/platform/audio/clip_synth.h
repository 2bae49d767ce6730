#pragma once
// Recipes for the game's sounds, made in code so nothing has to be shipped or downloaded.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace gw::synth {

// The named sound as a clip that synthesises its samples on first use; null when no recipe has
// that name. Looping sounds ("engine", "counting", "typing", "tirechange", "footsteps" and the
// music) are cut so that their end runs into their start without a click.
std::shared_ptr<AudioClip> Prepare(const std::string& name);

}  // namespace gw::synth
