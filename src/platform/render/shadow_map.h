#pragma once
// One directional shadow map covering a square around a focus point (ahead of the camera),
// snapped to whole texels so that shadows do not shimmer as the camera moves.
#include <epoxy/gl.h>

#include "platform/render/view.h"

namespace gw {

class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kHalfExtent = 40;  // metres either side of the focus
  static constexpr float kDepthRange = 200;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map for drawing depth and returns the light's view of the focus square.
  View Begin(const Vector3& lightDirection, const Vector3& focus);
  void End();
  // World → shadow texture coordinates (xy) and depth (z), for the view Begin returned.
  glm::mat4 TextureMatrix(const View& lightView) const;
  void BindTexture(GLenum unit) const;

 private:
  GLuint fbo_ = 0, depth_ = 0;
};

}  // namespace gw
