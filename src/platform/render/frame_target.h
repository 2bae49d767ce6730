#pragma once
// The frame buffer every frame is drawn into. A window shows it by a copy; an offscreen run just
// keeps it, so a screenshot reads the same pixels either way.
#include <epoxy/gl.h>

#include "platform/render/pixel_image.h"

namespace gw {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)makes the buffers when the size changed; binds the target for drawing.
  void Bind(int width, int height);
  void CopyToWindow(int windowWidth, int windowHeight) const;
  // The pixels, rows from the top.
  PixelImage Read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace gw
