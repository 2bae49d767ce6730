#pragma once
// The frame buffer every frame is drawn into. A window shows it by a copy; an offscreen run just
// keeps it, so a screenshot reads the same pixels either way. The scene is drawn into `scene`;
// `SmoothEdges` then writes it into the shown buffer through an edge-smoothing pass (a cheap
// stand-in for multisampling that costs the software renderer one full-screen pass, not four
// times the shading), and the UI is drawn over that, crisp.
#include <epoxy/gl.h>

#include "platform/render/pixel_image.h"
#include "platform/render/shader_program.h"

namespace gw {

class FrameTarget {
 public:
  FrameTarget();
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)makes the buffers when the size changed; binds the scene buffer for drawing.
  void Bind(int width, int height);
  // Writes the scene into the shown buffer, its stair-stepped edges smoothed, and binds that
  // buffer for what is drawn over the scene.
  void SmoothEdges();
  void CopyToWindow(int windowWidth, int windowHeight) const;
  // The shown pixels, rows from the top.
  PixelImage Read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint scene_ = 0, sceneColor_ = 0, depth_ = 0;  // drawn into; the colour is a texture
  GLuint shown_ = 0, shownColor_ = 0;              // read and shown
  GLuint vao_ = 0;
  ShaderProgram smooth_;
  int width_ = 0, height_ = 0;
};

}  // namespace gw
