#pragma once
// Draws the UI's screen-space quads over the finished 3D view, in submission order, and serves
// the UI's texture uploads.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/gfx/overlay.h"
#include "platform/render/shader_program.h"

namespace gw {

class OverlayPass {
 public:
  OverlayPass();
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // Alpha-only textures read as white with the alpha of the pixel, so the quad colour tints them.
  gfx::TextureId CreateTexture(int w, int h, const uint8_t* pixels, bool alphaOnly);
  void Draw(const std::vector<gfx::Quad2D>& quads, int screenWidth, int screenHeight);

 private:
  GLuint TextureFor(gfx::TextureId id) const;

  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0, white_ = 0;
  std::unordered_set<GLuint> textures_;
  std::vector<float> vertices_;
};

}  // namespace gw
