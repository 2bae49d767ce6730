#pragma once

namespace gw {

// Size of the drawing surface in pixels (the window's, or the offscreen target's).
struct Screen {
  static int width;
  static int height;
  static float dpiScale;
};

}  // namespace gw
