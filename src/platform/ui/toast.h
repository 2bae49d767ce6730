#pragma once
// A short message in a box at the bottom centre of the screen, above every canvas, for a number
// of seconds of real time (a paused game still sees it go).
#include <string>

namespace gw {

class Toast {
 public:
  // Replaces any message on screen.
  static void Show(const std::string& text, float seconds);
  static void Hide();
  // The message on screen now; empty when none.
  static std::string Current();
  // Called by the UI painter after the canvases.
  static void Paint();
};

}  // namespace gw
