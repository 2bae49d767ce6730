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
  // Fragment stage: `vec3 Lighting(vec3 worldPos, vec3 normal, vec3 shadowCoord)` (the shadow map
  // on texture unit 1) and `vec3 Haze(vec3 rgb, vec3 worldPos)`, which needs the pass to set
  // `uEye` to the camera's position. Vertex stage: `vec3 ShadowCoord(vec3 worldPos, vec3 normal)`.
  // Both stages: `float HazeAmount(vec3 worldPos)`, how far to mix towards `uHazeColor`.
  static const char* const kGlsl;
  static const char* const kVertexGlsl;

  std::vector<Vector3> directions;  // towards where the light goes
  std::vector<Vector3> colors;      // colour × intensity
  std::vector<glm::vec4> points;    // position, range
  std::vector<Vector3> pointColors;
  Vector3 ambient{0.4f};
  bool shadowed = false;  // the first direction casts the frame's shadow
  glm::mat4 shadowMatrix{1};  // world → shadow map texture space
  float shadowTexel = 1.0f / 1024;  // one texel of the shadow map, in its texture coordinates
  Vector3 hazeColor{0.75f, 0.8f, 0.85f};
  float hazeDistance = 1e6f;  // metres; no sky, no haze

  static FrameLights Gather();
  // The #defines of the shader variant for these lights.
  std::string Defines() const;
  void Apply(ShaderProgram& program) const;
};

}  // namespace gw
