#pragma once
// A named image for UI elements, shared by every image that names it. Sprites are generated in
// code (see sprite_shapes.cpp); "white" is the plain untextured quad.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/overlay.h"

namespace gw {

struct SpriteShape;

class Sprite {
 public:
  std::string name;
  int size = 0;      // texels per side; 0 for "white"
  float border = 0;  // texels at each edge drawn unstretched (nine-slice); 0 stretches whole

  // Made on first use, so the upload happens while the renderer paints.
  gfx::TextureId texture();
  // Coverage per texel, rows top first (alpha-only); drawn from the shape on first use, so a
  // run that paints nothing never rasterises.
  const std::vector<uint8_t>& pixels();

  // Null for an unknown name (the scene loader then refuses the field).
  static std::shared_ptr<Sprite> Load(const std::string& name);
  // Drops every uploaded texture so the next paint uploads again (a new renderer took over).
  static void ForgetTextures();

 private:
  const SpriteShape* shape_ = nullptr;
  std::vector<uint8_t> pixels_;
  gfx::TextureId texture_ = 0;
  bool uploaded_ = false;
};

}  // namespace gw
