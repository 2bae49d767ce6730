#pragma once
// The sky behind a camera: a gradient from the horizon to the zenith, a sun and drifting clouds,
// both turned about the vertical by the material's "_Rotation" (degrees). Drawn after the opaque
// objects at the far plane, so only uncovered pixels pay for it.
#include <epoxy/gl.h>

#include "platform/render/shader_program.h"
#include "platform/render/view.h"

namespace gw {

class GpuCache;
class Material;

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void Draw(const View& view, const Material& sky, GpuCache& cache);

 private:
  ShaderProgram program_;
  GLuint vao_ = 0;
};

}  // namespace gw
