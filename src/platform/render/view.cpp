#include "platform/render/view.h"

namespace gw {

View::View(const glm::mat4& v, const glm::mat4& p, const Vector3& pos)
    : view(v), projection(p), viewProjection(p * v), position(pos) {
  // Clip-space planes read off the rows of the combined matrix.
  glm::mat4 m = glm::transpose(viewProjection);
  planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (auto& plane : planes) plane /= glm::length(Vector3(plane));
}

bool View::SphereVisible(const Vector3& c, float r) const {
  for (auto& plane : planes)
    if (glm::dot(Vector3(plane), c) + plane.w < -r) return false;
  return true;
}

bool View::BoxVisible(const Vector3& lo, const Vector3& hi) const {
  for (auto& plane : planes) {
    // The box corner furthest along the plane's normal.
    Vector3 far(plane.x > 0 ? hi.x : lo.x, plane.y > 0 ? hi.y : lo.y, plane.z > 0 ? hi.z : lo.z);
    if (glm::dot(Vector3(plane), far) + plane.w < 0) return false;
  }
  return true;
}

}  // namespace gw
