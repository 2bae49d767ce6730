#pragma once

namespace gw {

// The ear of the scene. Only the master volume matters to the game (the pause menu silences
// everything with it).
struct AudioListener {
  static float volume;  // 0..1, multiplies every source
};

}  // namespace gw
