#pragma once
// The lights of a frame as the lit shaders see them, and the GLSL that applies them.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/shader_program.h"

namespace gw {

struct FrameLights {
  static constexpr int kMaxDirectional = 4;
  static constexpr int kMaxPoint = 8;
  // Fragment stage: `vec3 Lighting(vec3 worldPos, vec3 normal, vec3 shadowCoord)`; the shadow map
  // is on texture unit 1. Vertex stage: `vec3 ShadowCoord(vec3 worldPos, vec3 normal)`.
  static const char* const kGlsl;
  static const char* const kVertexGlsl;

  std::vector<Vector3> directions;  // towards where the light goes
  std::vector<Vector3> colors;      // colour × intensity
  std::vector<glm::vec4> points;    // position, range
  std::vector<Vector3> pointColors;
  Vector3 ambient{0.4f};
  bool shadowed = false;  // the first direction casts the frame's shadow
  glm::mat4 shadowMatrix{1};  // world → shadow map texture space

  static FrameLights Gather();
  // The #defines of the shader variant for these lights.
  std::string Defines() const;
  void Apply(ShaderProgram& program) const;
};

}  // namespace gw
