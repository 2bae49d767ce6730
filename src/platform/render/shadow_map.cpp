/*
 * Keeps the sun's shadow depth in two layers: one for still casters, and one that starts as a copy
 * of it and adds the moving casters. A caller draws between BeginStill or BeginMoving and End,
 * using the view from LightView; BindTexture then picks the layer to sample. The still layer keeps
 * its depth until the next BeginStill, so it can serve several frames while the light view stays
 * the same.
 */
#include "platform/render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace gw {

ShadowMap::Layer ShadowMap::MakeLayer() {
  Layer l;
  glGenTextures(1, &l.depth);
  glBindTexture(GL_TEXTURE_2D, l.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Outside the map a lookup reads depth 1, which passes the less-or-equal test, so ground beyond
  // the edge counts as lit.
  const float far[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &l.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, l.depth, 0);
  // The framebuffer has no colour attachment, so colour drawing and reading are switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  // Nothing drawn yet: the whole map reads "lit".
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return l;
}

ShadowMap::ShadowMap() : still_(MakeLayer()), full_(MakeLayer()) {}

ShadowMap::~ShadowMap() {
  for (Layer* l : {&still_, &full_}) {
    glDeleteFramebuffers(1, &l->fbo);
    glDeleteTextures(1, &l->depth);
  }
}

View ShadowMap::LightView(const Vector3& direction, const Vector3& focus) {
  // The direction in whole steps of height and heading too: a sun that turns slowly then moves
  // the shadows by less than a texel once in a while, not a little every frame.
  Vector3 d = glm::normalize(direction);
  const float step = glm::radians(kTurnStep);
  // Rounding in normalize can push d.y just past 1, where asin would give NaN.
  float height = std::round(std::asin(std::clamp(d.y, -1.0f, 1.0f)) / step) * step;
  float heading = std::round(std::atan2(d.x, d.z) / step) * step;
  d = Vector3(std::cos(height) * std::sin(heading), std::sin(height), std::cos(height) * std::cos(heading));
  // Within about 8 degrees of vertical, the usual up is nearly parallel to the light and lookAt
  // would break down.
  Vector3 up = std::abs(d.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // Light space with OpenGL's conventions: x right, y up, looking down −z.
  glm::mat4 rotation = glm::lookAt(Vector3(0), d, up);
  // Snapping in light space keeps the view identical until the focus crosses a step. With a step
  // of 8, 19 becomes 16 and -3 becomes -8; floor keeps the steps even across zero.
  Vector3 f = glm::floor(Vector3(rotation * glm::vec4(focus, 1)) / kStep) * kStep;
  // Light space looks down −z, so the distance ahead is −f.z. With f.z = −40 and a range of 200,
  // near is −60 and far 140, centred on the focus.
  glm::mat4 projection = glm::ortho(f.x - kHalfExtent, f.x + kHalfExtent, f.y - kHalfExtent, f.y + kHalfExtent,
                                    -f.z - kDepthRange / 2, -f.z + kDepthRange / 2);
  // The transpose of a pure rotation is its inverse, so this takes the snapped focus back to world
  // space.
  Vector3 centre = Vector3(glm::transpose(rotation) * glm::vec4(f, 0));
  return View(rotation, projection, centre - d * (kDepthRange / 2));
}

glm::mat4 ShadowMap::TextureMatrix(const View& lightView) {
  // Scales first, then shifts: −1..1 becomes 0..1 for the texture coordinates and for the depth
  // they are compared with.
  glm::mat4 bias = glm::translate(glm::mat4(1), Vector3(0.5f)) * glm::scale(glm::mat4(1), Vector3(0.5f));
  return bias * lightView.viewProjection;
}

void ShadowMap::Bind(const Layer& layer) {
  glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
  glViewport(0, 0, kSize, kSize);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth away from the light, so surfaces do not shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  glDisable(GL_CULL_FACE);
}

void ShadowMap::BeginStill() {
  Bind(still_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginMoving() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, full_.fbo);
  // A depth copy requires GL_NEAREST and matching formats, which MakeLayer gives both layers.
  // There is no clear afterwards, as it would erase the still casters.
  glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  Bind(full_);
  movingDrawn_ = true;
}

// Framebuffer and viewport stay on the shadow layer; the caller sets its own next.
void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void ShadowMap::BindTexture(GLenum unit) {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, movingDrawn_ ? full_.depth : still_.depth);
  // Resets the choice for the next frame, so a second call without another BeginMoving binds the
  // still layer.
  movingDrawn_ = false;
}

}  // namespace gw
