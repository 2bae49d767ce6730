/*
 * Paints the sky by working out a view ray for each pixel and shading it by direction alone. Draw
 * passes the camera's rotation, field of view and the material's colours to the shaders, then
 * draws one triangle that needs no vertex buffer. It changes depth and culling state and puts back
 * the values Renderer::DrawNow set.
 */
#include "platform/render/sky_pass.h"

#include <cmath>

#include "platform/render/gpu_cache.h"
#include "platform/render/material.h"

namespace gw {

namespace {

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which cover the whole
// -1..1 square. With z and w both 1, the depth is 1.
const char* kVs = R"(#version 330 core
uniform mat3 uEyeToWorld;
uniform vec2 uTanHalfFov;
out vec3 vDir;
void main() {
  // One triangle over the whole screen, at the far plane. A view ray is linear across the screen.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vDir = uEyeToWorld * vec3(p * uTanHalfFov, -1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The turned direction t serves both sun and clouds, so they move together. Adding 0.12 to the
// height keeps the cloud division finite at the horizon. With a cover of 0.4, clouds start at
// noise 0.6 and are full at 0.85. The disc squares x^4 eight times: 4 * 256 = 1024.
const char* kFs = R"(#version 330 core
in vec3 vDir;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uSun;
uniform vec3 uSunDir;
uniform float uTurn;
uniform float uCloudCover;
uniform sampler2D uClouds;
out vec4 oColor;

void main() {
  vec3 d = normalize(vDir);
  float up = d.y;
  // Below the horizon the haze colour holds for a while, where the hazy far ground meets it.
  vec3 sky = up >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, sqrt(up)) : mix(uHorizon.rgb, uGround.rgb, smoothstep(0.05, 0.5, -up));
  float c = cos(uTurn), s = sin(uTurn);
  vec3 t = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
  if (up > 0.0) {
    vec2 uv = t.xz / (up + 0.12) * 0.25;
    float n = texture(uClouds, uv).r * 0.7 + texture(uClouds, uv * 2.7).r * 0.3;
    float cloud = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.25, n) * smoothstep(0.0, 0.15, up);
    sky = mix(sky, mix(uHorizon.rgb, vec3(1.0), 0.7), cloud * 0.85);
  }
  // Powers by squaring: a small bright disc (power 1024) in a wide glow (power 12).
  float x = max(dot(t, uSunDir), 0.0);
  float x4 = x * x * x * x, disc = x4;
  for (int i = 0; i < 8; ++i) disc *= disc;
  sky += uSun.rgb * (disc * 2.0 + x4 * x4 * x4 * 0.25);
  oColor = vec4(sky, 1.0);
}
)";

}  // namespace

// The core profile refuses to draw without a bound vertex array, even one with no attributes.
SkyPass::SkyPass() : program_(kVs, kFs) { glGenVertexArrays(1, &vao_); }

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const View& view, const Material& sky, GpuCache& cache) {
  program_.Use();
  // The view's rotation is orthonormal (with its z mirror), so its transpose undoes it.
  glm::mat3 eyeToWorld = glm::transpose(glm::mat3(view.view));
  glUniformMatrix3fv(program_.Location("uEyeToWorld"), 1, GL_FALSE, &eyeToWorld[0][0]);
  // The projection's diagonal holds the inverse tangents: for a 60 degree vertical field, 1 /
  // 1.732 = 0.577 = tan 30.
  program_.Set("uTanHalfFov", Vector2(1 / view.projection[0][0], 1 / view.projection[1][1]));
  program_.Set("uZenith", sky.color);
  // Without a horizon colour the upper gradient is flat, as both ends are the zenith colour.
  program_.Set("uHorizon", sky.GetColor("_HorizonColor", sky.color));
  program_.Set("uGround", sky.GetColor("_GroundColor", Color(0.35f, 0.33f, 0.3f, 1)));
  program_.Set("uSun", sky.GetColor("_SunColor", Color(1, 0.95f, 0.8f, 1)));
  const float elevation = glm::radians(35.0f);
  // The sun stays fixed at 35 degrees up, about (0, 0.574, 0.819); the shader turns the view ray
  // instead.
  program_.Set("uSunDir", Vector3(0, std::sin(elevation), std::cos(elevation)));
  program_.Set("uTurn", glm::radians(sky.GetFloat("_Rotation")));
  program_.Set("uCloudCover", sky.GetFloat("_CloudCover", 0.4f));
  program_.Set("uClouds", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache.Texture("clouds"));
  // The sky's depth equals the cleared value of 1, so GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The triangle's corners run counterclockwise, which counts as a back face under the renderer's
  // GL_CW rule.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace gw
