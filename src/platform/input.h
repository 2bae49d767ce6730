#pragma once
// Virtual input: named buttons and axes that the on-screen controls, the keyboard and mouse, game
// controllers, the script interface and the autopilot all feed, and that game code reads.
// Changes made between frames become visible at the next frame's input step, with "down" and
// "up" edges computed there.
#include <string>

#include "platform/math.h"

namespace gw {

class Input {
 public:
  // -1..1; 0 for an axis nobody set.
  static float GetAxis(const std::string& name);
  static void SetAxis(const std::string& name, float value);

  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  static void SetButton(const std::string& name, bool held);

  // Keys by lower-case name: "f9", "q", "e", "escape", "space", "up", "left" ...
  static bool GetKey(const std::string& key);
  static bool GetKeyDown(const std::string& key);
  static bool GetKeyUp(const std::string& key);
  static void SetKey(const std::string& key, bool held);
  // Down for exactly one frame (the script's `key F9`).
  static void TapKey(const std::string& key);

  // Pixels, origin top-left; buttons 0 left, 1 right, 2 middle.
  static Vector2 mousePosition();
  static void SetMousePosition(const Vector2& p);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static void SetMouseButton(int button, bool held);

  // Called by the engine at the input step of each frame.
  static void BeginFrame();
  static void Reset();
};

}  // namespace gw
