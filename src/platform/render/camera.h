#pragma once
// A view into the scene. Every enabled camera draws each frame, lowest depth first, into its
// viewport rectangle; a later camera that clears only depth draws over the earlier ones.
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/render/enum_codec.h"

namespace gw {

enum class ClearFlags { Skybox, SolidColor, DepthOnly };
template <>
struct EnumNames<ClearFlags> {
  static constexpr std::pair<ClearFlags, const char*> table[] = {
      {ClearFlags::Skybox, "skybox"}, {ClearFlags::SolidColor, "solid"}, {ClearFlags::DepthOnly, "depth"}};
};

// Fractions of the screen, origin bottom-left.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  static void Describe(StructReflection<ViewportRect>& r);
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  ViewportRect rect;

  static void Describe(Reflection<Camera>& r);
  void OnEnable() override;
  void OnDisable() override;

  // Enabled cameras on active objects, in drawing order (by depth, ties in enabling order).
  static std::vector<Camera*> AllByDepth();

  // World (y up, z forward, left-handed) to OpenGL eye space (looking down −z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace gw
