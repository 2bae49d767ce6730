/*
 * Turns the scene's lights and sky into shader inputs and holds the GLSL that shades with them.
 * Gather takes a snapshot of lights, ambient colour and haze; Defines turns its light counts into
 * the preprocessor lines that size the GLSL arrays; Apply uploads the values as uniforms. Defines
 * and Apply must see the same counts, since the shader's loops have their length fixed at compile
 * time.
 */
#include "platform/render/frame_lights.h"

#include <string>

#include "platform/game_object.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace gw {

// In both stages: what is drawn over a wide area with fine triangles (the ground) takes its haze
// per vertex, which costs the software renderer far less than per pixel.
#define HAZE_AMOUNT_GLSL                                \
  "uniform vec3 uEye;\n"                                \
  "uniform float uHazeDistance;\n"                      \
  "float HazeAmount(vec3 p) {\n"                        \
  "  float d = length(p - uEye) / uHazeDistance;\n"     \
  "  return 1.0 - exp(-d * d);\n"                       \
  "}\n"

// Compiled with DIR_COUNT, POINT_COUNT and SHADOWED defined, so every loop has a fixed length.
const char* const FrameLights::kGlsl = R"(
uniform vec3 uAmbient;
#if DIR_COUNT > 0
uniform vec3 uDirDir[DIR_COUNT];
uniform vec3 uDirColor[DIR_COUNT];
#endif
#if POINT_COUNT > 0
uniform vec4 uPoint[POINT_COUNT];
uniform vec3 uPointColor[POINT_COUNT];
#endif
#if SHADOWED
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
// Four filtered taps two texels apart: a soft edge instead of a stair-stepped one.
float SunVisible(vec3 c) {
  float z = min(c.z, 1.0), o = uShadowTexel;
  return 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(c.xy + vec2(o, -o), z)) +
                 texture(uShadowMap, vec3(c.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(c.xy + vec2(o, o), z)));
}
#endif
uniform vec3 uHazeColor;
)" HAZE_AMOUNT_GLSL R"(
// Far things fade into the sky's horizon colour, so the ground meets the sky without an edge.
vec3 Haze(vec3 rgb, vec3 p) { return mix(rgb, uHazeColor, HazeAmount(p)); }

vec3 Lighting(vec3 p, vec3 n, vec3 shadowCoord) {
  vec3 sum = uAmbient * (0.8 + 0.2 * n.y);
#if DIR_COUNT > 0
  // Light 0 is the one that may cast the shadow; outside the map the border answers "lit".
  float d = max(dot(n, -uDirDir[0]), 0.0);
#if SHADOWED
  d *= SunVisible(shadowCoord);
#endif
  sum += uDirColor[0] * d;
  for (int i = 1; i < DIR_COUNT; ++i) sum += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
#endif
#if POINT_COUNT > 0
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 to = uPoint[i].xyz - p;
    float dist = length(to);
    float fade = clamp(1.0 - dist / uPoint[i].w, 0.0, 1.0);
    sum += uPointColor[i] * fade * fade * max(dot(n, to / max(dist, 1e-4)), 0.0);
  }
#endif
  return sum;
}
)";

// The shadow map is an orthographic view, so its coordinates interpolate exactly across a triangle.
const char* const FrameLights::kVertexGlsl = HAZE_AMOUNT_GLSL R"(
uniform mat4 uShadowMatrix;
vec3 ShadowCoord(vec3 p, vec3 n) { return (uShadowMatrix * vec4(p + n * 0.1, 1.0)).xyz; }
)";

// Leaves shadowMatrix and shadowTexel at their defaults, so a shadowed frame needs them filled in
// before Apply. Lights beyond kMaxDirectional or kMaxPoint are skipped in list order, even one
// that would cast the shadow.
FrameLights FrameLights::Gather() {
  FrameLights f;
  for (Light* l : Light::All()) {
    Vector3 c = Vector3(l->color) * l->intensity;
    if (l->lightType == LightType::Directional && static_cast<int>(f.directions.size()) < kMaxDirectional) {
      Vector3 d = glm::normalize(l->transform()->forward());
      // The shader multiplies only light 0 by the shadow map, so the first caster goes to the
      // front, its colour with it. Lights A (no shadow), B and C (both casting) end up as B, A, C,
      // and C shines unshadowed.
      if (l->shadows && !f.shadowed) {
        f.shadowed = true;
        f.directions.insert(f.directions.begin(), d);
        f.colors.insert(f.colors.begin(), c);
      } else {
        f.directions.push_back(d);
        f.colors.push_back(c);
      }
    } else if (l->lightType == LightType::Point && static_cast<int>(f.points.size()) < kMaxPoint) {
      // The range travels in w, where the shader fades by the square of 1 - dist / range: a
      // quarter of the strength at half the range, nothing beyond it.
      f.points.emplace_back(l->transform()->position(), l->range);
      f.pointColors.push_back(c);
    }
  }
  // The sky lights what the sun does not reach, and far things fade into its horizon.
  if (const auto& sky = RenderSettings::skybox) {
    Color horizon = sky->GetColor("_HorizonColor", sky->color);
    // A sky of 0.5 with a horizon of 0.7 gives an ambient of 0.36 in that channel.
    f.ambient = Vector3(sky->color + horizon) * 0.3f;
    f.hazeColor = Vector3(horizon);
    // Haze is 1 - exp(-(d / distance)²), so with 250 it covers about 22% at 125 m and 63% at 250
    // m.
    f.hazeDistance = sky->GetFloat("_HazeDistance", 250.0f);
  } else {
    f.ambient = Vector3(RenderSettings::ambientLight);
  }
  return f;
}

// A zero count removes the matching arrays and loops from the GLSL, which allows no empty arrays.
std::string FrameLights::Defines() const {
  return "#define DIR_COUNT " + std::to_string(directions.size()) + "\n#define POINT_COUNT " +
         std::to_string(points.size()) + "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n";
}

// The glUniform calls write to the program in use, so `p` must be current and built from these
// Defines.
void FrameLights::Apply(ShaderProgram& p) const {
  // An empty vector has no element 0 to point at, and that variant declares no such uniforms.
  if (!directions.empty()) {
    glUniform3fv(p.Location("uDirDir"), static_cast<GLsizei>(directions.size()), &directions[0].x);
    glUniform3fv(p.Location("uDirColor"), static_cast<GLsizei>(colors.size()), &colors[0].x);
  }
  if (!points.empty()) {
    glUniform4fv(p.Location("uPoint"), static_cast<GLsizei>(points.size()), &points[0].x);
    glUniform3fv(p.Location("uPointColor"), static_cast<GLsizei>(pointColors.size()), &pointColors[0].x);
  }
  p.Set("uAmbient", ambient);
  p.Set("uShadowMatrix", shadowMatrix);
  p.Set("uHazeColor", hazeColor);
  p.Set("uHazeDistance", hazeDistance);
  // Only the sampler's unit number is set here; binding the shadow map to unit 1 is left to the
  // caller.
  if (shadowed) {
    p.Set("uShadowMap", 1);
    p.Set("uShadowTexel", shadowTexel);
  }
}

}  // namespace gw
