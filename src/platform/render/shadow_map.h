#pragma once
// One directional shadow map covering a square around a focus point (ahead of the camera). The
// square moves in steps of a few metres and the light's direction in steps of a degree, so that
// shadows do not shimmer as the camera moves and the light's view stays the same for many
// frames. It has two layers: the still one holds the casters that have not moved for a while and
// is kept from frame to frame; the full one is a copy of it with the moving casters drawn in,
// made only on frames that have any.
#include <epoxy/gl.h>

#include "platform/render/view.h"

namespace gw {

class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kHalfExtent = 40;  // metres either side of the focus
  static constexpr float kDepthRange = 200;
  static constexpr float kStep = 5;  // metres the covered square moves by
  static constexpr float kTurnStep = 1;  // degrees the light's direction moves by

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The light's view of the square around the focus, snapped to whole steps.
  static View LightView(const Vector3& lightDirection, const Vector3& focus);
  // World → shadow texture coordinates (xy) and depth (z), for a view LightView returned.
  static glm::mat4 TextureMatrix(const View& lightView);

  // Binds the still layer, cleared, for drawing depth.
  void BeginStill();
  // Binds the full layer, holding a copy of the still one, for drawing the moving casters; the
  // frame then reads the full layer. Without this call the frame reads the still layer alone.
  void BeginMoving();
  void End();
  // Binds the layer this frame reads; the next frame reads the still one unless it calls BeginMoving.
  void BindTexture(GLenum unit);

 private:
  struct Layer {
    GLuint fbo = 0, depth = 0;
  };
  static Layer MakeLayer();
  static void Bind(const Layer& layer);
  Layer still_, full_;
  bool movingDrawn_ = false;
};

}  // namespace gw
