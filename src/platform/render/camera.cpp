/*
 * Exposes a camera's fields to scene files by name, keeps enabled cameras in the shared active
 * list, and gives their drawing order and their view and projection matrices.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/active_list.h"

namespace gw {

void ViewportRect::Describe(StructReflection<ViewportRect>& r) {
  r.field("x", &ViewportRect::x).field("y", &ViewportRect::y).field("width", &ViewportRect::width).field(
      "height", &ViewportRect::height);
}

void Camera::Describe(Reflection<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("clearColor", &Camera::clearColor)
      .field("rect", &Camera::rect);
}
GW_REGISTER_COMPONENT(Camera)

void Camera::OnEnable() { ActiveList<Camera>::Add(this); }
void Camera::OnDisable() { ActiveList<Camera>::Remove(this); }

// Sorts a copy, so the shared list keeps its enabling order.
std::vector<Camera*> Camera::AllByDepth() {
  std::vector<Camera*> cams = ActiveList<Camera>::Items();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

// Uses only position and rotation, so the object's scale never reaches the view. An unrotated
// camera at z = 2 sees a point at z = 5 at eye z = −3.
glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = *transform();
  glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // Mirroring z turns the game's forward (+z) into OpenGL's (−z).
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

// `aspect` is width over height and must not be zero.
glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace gw
