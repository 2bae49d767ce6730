#pragma once
// Draws every emitter's particles as soft camera-facing discs, one instanced draw per frame view.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/shader_program.h"
#include "platform/render/view.h"

namespace gw {

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  void Draw(const View& view);

 private:
  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<glm::vec4> data_;  // per particle: position and size, then colour
};

}  // namespace gw
