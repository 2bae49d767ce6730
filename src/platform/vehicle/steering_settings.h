#pragma once

namespace gw {

// How the player steers, shared by every machine: the on-screen wheel, tilting (on the desktop a
// game controller's stick or the mouse) or left/right buttons (both switches off).
struct SteeringSettings {
  static bool steeringWheel;
  static bool accelerometer;
};

}  // namespace gw
