#pragma once

namespace gw {

// The engine's clocks. Gameplay reads only these, never the wall clock.
struct Time {
  static float timeScale;
  // Scaled step of this frame; inside FixedUpdate the physics step.
  static float deltaTime;
  static float unscaledDeltaTime;
  static float fixedDeltaTime;
  // Scaled time since start (stands still at scale 0) and real time since start.
  static double time;
  static double realtimeSinceStartup;
  static int frameCount;

  static void Reset();
};

}  // namespace gw
