/*
 * Renders scene depth from a directional light and offers it as a comparison texture. Begin sets
 * up the framebuffer and state, the caller draws its casters with the returned view, and End
 * restores culling and the depth offset but not the framebuffer or viewport. TextureMatrix must be
 * given that same view.
 */
#include "platform/render/shadow_map.h"

#include <cmath>

namespace gw {

ShadowMap::ShadowMap() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // A border depth of 1 passes the LEQUAL test for references up to 1, so points beyond the map's
  // sides count as lit.
  const float far[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so colour drawing and reading are switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &depth_);
}

View ShadowMap::Begin(const Vector3& direction, const Vector3& focus) {
  Vector3 d = glm::normalize(direction);
  // A nearly vertical light would be parallel to the usual up vector, and lookAt would break down.
  Vector3 up = std::abs(d.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // Light space with OpenGL's conventions: x right, y up, looking down −z.
  glm::mat4 rotation = glm::lookAt(Vector3(0), d, up);
  Vector3 f = Vector3(rotation * glm::vec4(focus, 1));
  // One texel is 80 / 1024 = 0.078125 m. A light-space x of 10.1 is 129.28 texels, so it snaps to
  // 129 * 0.078125 = 10.078125.
  float texel = 2 * kHalfExtent / kSize;
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // The light looks down -z, so distances are negated: with f.z = -50 the depth runs from -50 to
  // 150, centred on the focus.
  glm::mat4 projection = glm::ortho(f.x - kHalfExtent, f.x + kHalfExtent, f.y - kHalfExtent, f.y + kHalfExtent,
                                    -f.z - kDepthRange / 2, -f.z + kDepthRange / 2);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushing the stored depth slightly away keeps lit surfaces from shadowing themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  // This view does not mirror z as the cameras' do, so under the GL_CW rule culling would drop the
  // outward faces.
  glDisable(GL_CULL_FACE);
  return View(rotation, projection, focus - d * (kDepthRange / 2));
}

void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

glm::mat4 ShadowMap::TextureMatrix(const View& lightView) const {
  // Scaling applies first, then the shift, taking -1..1 to 0..1: -1 becomes -0.5 + 0.5 = 0.
  glm::mat4 bias = glm::translate(glm::mat4(1), Vector3(0.5f)) * glm::scale(glm::mat4(1), Vector3(0.5f));
  return bias * lightView.viewProjection;
}

void ShadowMap::BindTexture(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace gw
