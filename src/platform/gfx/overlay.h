#pragma once
// The contract between the 3D renderer and the UI: the UI submits screen-space quads while it
// paints, the renderer draws them over the 3D view in submission order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"

namespace gw::gfx {

using TextureId = unsigned;  // 0 = plain colour, no texture

struct Quad2D {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
  Color color{1, 1, 1, 1};
  TextureId texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float rotationDegrees = 0;  // about the quad's centre
  // Alpha-only textures (font atlases) tint with `color`.
};

class Overlay {
 public:
  // Painters run inside the renderer's frame, after the 3D view, in registration order.
  using Painter = std::function<void()>;
  static int AddPainter(Painter p);
  static void RemovePainter(int id);
  static void RunPainters();

  static void Submit(const Quad2D& q);
  static std::vector<Quad2D>& Pending();  // the renderer draws and clears these

  // Textures: the renderer installs the uploader; without one (no renderer) ids are still
  // handed out so the UI works headless.
  using Uploader = std::function<TextureId(int w, int h, const uint8_t* pixels, bool alphaOnly)>;
  static void SetUploader(Uploader u);
  static TextureId CreateTexture(int w, int h, const uint8_t* pixels, bool alphaOnly);
};

}  // namespace gw::gfx
