#pragma once
// One camera's view for a frame: its matrices and frustum, in world coordinates.
#include <array>

#include "platform/math.h"

namespace gw {

struct View {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::mat4 viewProjection{1};
  Vector3 position{0};
  std::array<glm::vec4, 6> planes{};

  View() = default;
  View(const glm::mat4& view, const glm::mat4& projection, const Vector3& position);
  bool SphereVisible(const Vector3& centre, float radius) const;
  bool BoxVisible(const Vector3& lo, const Vector3& hi) const;
};

}  // namespace gw
