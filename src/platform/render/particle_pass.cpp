/*
 * Draws the living particles of all enabled emitters as blended discs. Each Draw sorts the
 * emitters by distance, flattens their particles into data_ as two vec4s apiece, uploads that and
 * issues one instanced draw, where the shaders build and round off each quad. Sorting is by
 * emitter only; within one, particles blend in their stored order.
 */
#include "platform/render/particle_pass.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/matrix_access.hpp>

#include "platform/game_object.h"
#include "platform/render/particle_system.h"

namespace gw {

namespace {

// The corner comes from the vertex number, so no vertex buffer is needed: 0 to 3 give (-1,-1),
// (1,-1), (-1,1), (1,1), a triangle strip. Size is the full width, hence the half.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
  vCorner = corner;
  // Flakes right at the lens would be big soft blobs over the view: they fade out before that.
  float near = smoothstep(2.5, 6.0, distance(aCentreSize.xyz, uEye));
  vColor = vec4(aColor.rgb, aColor.a * near);
  vec3 p = aCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * aCentreSize.w);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// r is the squared distance from the centre, so halfway out it is 0.25 and the alpha factor is
// still 0.9375, falling to 0 at the rim.
const char* kFs = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float r = dot(vCorner, vCorner);
  if (r > 1.0) discard;
  oColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

}  // namespace

ParticlePass::ParticlePass() : program_(kVs, kFs) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), reinterpret_cast<void*>(i * sizeof(glm::vec4)));
    // A divisor of 1 advances both attributes once per particle instead of once per corner.
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void ParticlePass::Draw(const View& view) {
  // Far emitters first, so nearer effects blend over them.
  std::vector<std::pair<float, const ParticleSystem*>> systems;
  for (const ParticleSystem* ps : ParticleSystem::All())
    if (ps->particleCount() > 0) systems.emplace_back(glm::length(ps->transform()->position() - view.position), ps);
  if (systems.empty()) return;
  std::sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.first > b.first; });
  data_.clear();
  for (auto& [distance, ps] : systems) {
    const glm::mat4 toWorld =
        ps->simulationSpace == SimulationSpace::World ? glm::mat4(1) : ps->transform()->localToWorldMatrix();
    for (const auto& p : ps->particles()) {
      // With a lifetime of 5, age 4 gives life 0.8 and full strength, and age 4.5 gives 0.9 and a
      // fade of 0.5.
      float life = p.age / ps->startLifetime;
      // Fade out over the last fifth of the life instead of popping.
      float fade = std::clamp((1.0f - life) * 5.0f, 0.0f, 1.0f);
      // Only the position goes through the emitter's matrix, so its scale doesn't resize the
      // discs. The size is read from the emitter now, so a change reaches living particles too,
      // unlike the colour.
      data_.emplace_back(Vector3(toWorld * glm::vec4(p.position, 1)), ps->startSize);
      data_.emplace_back(Vector3(p.color), p.color.a * fade);
    }
  }
  program_.Use();
  program_.Set("uViewProj", view.viewProjection);
  // The first two rows of the view matrix's rotation are the camera's right and up axes in world
  // space, which turn the quads to face it.
  program_.Set("uRight", Vector3(glm::row(view.view, 0)));
  program_.Set("uUp", Vector3(glm::row(view.view, 1)));
  program_.Set("uEye", view.position);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(glm::vec4)), data_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  // Two entries per particle, so 600 entries draw 300 instances.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data_.size() / 2));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace gw
